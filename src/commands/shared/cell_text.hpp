// How controller values show in table cells and detail lines: an absent text as "-", a
// flag as yes/no or true/false.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quarn::commands {

// "-" only for an absent value: an empty text stays an empty cell.
inline std::string cell_text(const std::optional<std::string>& value) {
    return value ? *value : std::string("-");
}

// The same as a view of the value's own text (or of the literal "-").
inline std::string_view cell_view(const std::optional<std::string>& value) {
    return value ? std::string_view(*value) : std::string_view("-");
}

inline std::string yes_no(bool value) { return value ? "yes" : "no"; }
inline std::string true_false(bool value) { return value ? "true" : "false"; }

}  // namespace quarn::commands
