// Small text helpers of the text output: cutting to a number of characters, "-" for missing
// values, padding in terminal columns, and the sanitiser for text that came from the controller.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal_text.hpp"

namespace quarn {

// At most n characters (Unicode scalar values): a longer text becomes its first n-1
// characters and "…". Never cuts inside a character.
std::string truncate_text(std::string_view text, std::size_t n);

// The text, or "-" when it is absent or empty.
std::string or_dash(const std::optional<std::string>& text);
std::string or_dash(std::optional<std::string_view> text);

// Width in terminal columns (wide characters count two, control characters none).
std::size_t text_width(std::string_view text);

// The text filled with spaces up to `width` terminal columns; a wider text is left as it is.
std::string pad_right(std::string_view text, std::size_t width);
std::string pad_left(std::string_view text, std::size_t width);

// Controller-supplied text made safe to write to a terminal (platform/terminal_text.hpp):
// escape sequences removed whole, line breaks and tabs a space, other control characters,
// DEL and invalid UTF-8 U+FFFD. Every table cell passes through this; other text views call
// it on controller values.
using platform::sanitize_text;

}  // namespace quarn
