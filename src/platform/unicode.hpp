// Unicode services over libunistring: UTF-8 validity, lower-casing and display width.
#pragma once

#include <string>
#include <string_view>

namespace quarn::platform {

bool is_valid_utf8(std::string_view text);

// Full Unicode lower-case mapping (may change the length of the text).
std::string to_lower(std::string_view text);

// The text without Unicode white space (the White_Space property) at either end.
std::string_view trim_white_space(std::string_view text);

// Width of the text in terminal columns; control characters count as zero.
std::size_t display_width(std::string_view text);

}  // namespace quarn::platform
