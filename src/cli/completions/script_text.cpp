/*
 * Quoting helpers for the completion generators. Each quoter wraps its input in single quotes and
 * escapes any embedded quote the way its shell expects.
 */
#include "cli/completions/script_text.hpp"

namespace quarn::config::completions {

std::string space_joined(const std::vector<std::string>& words) {
    std::string text;
    // An empty vector gives an empty string.
    for (const auto& w : words) text += (text.empty() ? "" : " ") + w;
    return text;
}

std::string sh_quote(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') {
            // Closes the quote, adds an escaped quote, then reopens it: it's becomes 'it'\''s'.
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

std::string fish_quote(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        // a\b becomes 'a\\b' and it's becomes 'it\'s'.
        if (c == '\'' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

std::string doubled_quote(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c;
        // it's becomes 'it''s'.
        if (c == '\'') quoted += '\'';
    }
    return quoted + "'";
}

}  // namespace quarn::config::completions
