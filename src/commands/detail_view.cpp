/*
 * Builds detail-view lines: an indent, a label dimmed only when styling is asked for, two spaces,
 * then the value, with no line feed added.
 */
#include "commands/detail_view.hpp"

#include "output/style.hpp"

namespace quarn {

std::string field_label(bool styled, std::string_view label) {
    return styled ? styled_dim(label) : std::string(label);
}

std::string detail_line(bool styled, std::string_view indent, std::string_view label, std::string_view value) {
    std::string line(indent);
    line += field_label(styled, label);
    line += "  ";
    line += value;
    return line;
}

}  // namespace quarn
