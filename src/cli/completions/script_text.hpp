// Small helpers the script generators share: a line buffer and quoting for each shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarn::config::completions {

class ScriptText {
  public:
    void line(std::string_view text = {}) {
        text_ += text;
        text_ += '\n';
    }
    void raw(std::string_view text) { text_ += text; }
    const std::string& str() const { return text_; }

  private:
    std::string text_;
};

// The words with one space between them.
std::string space_joined(const std::vector<std::string>& words);

// 'text' for POSIX shells and zsh (a ' inside becomes '\'').
std::string sh_quote(std::string_view text);

// 'text' for fish (\ and ' escaped with a backslash).
std::string fish_quote(std::string_view text);

// 'text' for elvish and PowerShell (a ' inside is doubled).
std::string doubled_quote(std::string_view text);

}  // namespace quarn::config::completions
