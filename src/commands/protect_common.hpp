// A helper shared by the Protect views: words joined by ", ".
#pragma once

#include <span>
#include <string>

namespace quarn::commands {

inline std::string join_comma(std::span<const std::string> words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) text += ", ";
        text += words[i];
    }
    return text;
}

}  // namespace quarn::commands
