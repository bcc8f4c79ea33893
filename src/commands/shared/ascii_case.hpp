// Identifier lookups of the commands: two texts equal when their ASCII letters are compared
// without case (every other byte must be identical, so non-ASCII letters never fold).
#pragma once

#include <string_view>

namespace quarn::commands {

constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool equals_ascii_nocase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    }
    return true;
}

}  // namespace quarn::commands
