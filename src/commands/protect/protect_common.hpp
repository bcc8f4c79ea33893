// Helpers shared by the Protect views: words joined by a separator, or by ", ".
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace quarn::commands {

inline std::string join_with(std::span<const std::string> words, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) text += separator;
        text += words[i];
    }
    return text;
}

inline std::string join_comma(std::span<const std::string> words) { return join_with(words, ", "); }

}  // namespace quarn::commands
