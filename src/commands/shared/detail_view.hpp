// Labels of the text-mode detail views: one field per line, a fixed-width label (its trailing
// blanks included) and the value. The label is dimmed when colour is on; the blanks belong to
// the label text, so values line up with or without the escape sequences.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quarn {

// Styled: ESC "[2m", the label, ESC "[0m". Not styled: an exact copy of the label.
// Callers pass stdout_is_terminal() as `styled`.
std::string field_label(bool styled, std::string_view label);

// One detail line: `indent`, the label (as field_label gives it), two spaces and the value.
std::string detail_line(bool styled, std::string_view indent, std::string_view label, std::string_view value);

// The views whose labels are never styled (`networks show`, `port-forwards show`): two spaces,
// the label padded to `width` columns, one space and the value, made safe for the terminal.
std::string plain_detail_line(std::string_view label, std::size_t width, std::string_view value);

}  // namespace quarn
