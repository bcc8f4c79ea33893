// Small helpers shared by the Protect views: an optional value as a cell ("-" when absent),
// and words joined by ", ".
#pragma once

#include <optional>
#include <span>
#include <string>

namespace quarn::commands {

// "-" only for an absent value: an empty text stays empty.
inline std::string absent_dash(const std::optional<std::string>& value) { return value ? *value : std::string("-"); }

inline std::string join_comma(std::span<const std::string> words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) text += ", ";
        text += words[i];
    }
    return text;
}

}  // namespace quarn::commands
