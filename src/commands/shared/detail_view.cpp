/*
 * Builds the text lines of the detail views. detail_line puts the label through field_label, so
 * the dimming is the only difference between styled and plain output.
 */
#include "commands/shared/detail_view.hpp"

#include "output/style.hpp"
#include "output/text.hpp"

namespace quarn {

std::string field_label(bool styled, std::string_view label) {
    return styled ? styled_dim(label) : std::string(label);
}

std::string detail_line(bool styled, std::string_view indent, std::string_view label,
                        std::string_view value) {
    // The indent comes first and is never styled, so nested views line up the same in both modes.
    std::string line(indent);
    line += field_label(styled, label);
    line += "  ";
    line += value;
    return line;
}

std::string plain_detail_line(std::string_view label, std::size_t width, std::string_view value) {
    // Only the value is sanitized; labels come from the code.
    return "  " + pad_right(label, width) + " " + sanitize_text(value);
}

}  // namespace quarn
