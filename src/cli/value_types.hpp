// The command line's value types: strict, locale-free parses of counts, seconds, port
// numbers and shell names, and the comma split of list options.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace quarn::cli {

// How an argument's text becomes a value.
enum class ValueType {
    Flag,        // takes no value: present means true
    Text,        // the argument exactly as typed
    Count,       // unsigned 64-bit: optional '+', decimal digits, range checked
    Seconds,     // unsigned 64-bit, same parse as Count
    PortNumber,  // unsigned 32-bit: optional sign, decimal digits, 0..=4294967295
    TextList,    // repeatable; every occurrence is split at each ','
    ShellName,   // exactly one of bash, elvish, fish, powershell, zsh
};

enum class Shell { Bash, Elvish, Fish, PowerShell, Zsh };

// The shell words as written on the command line, in the order of the Shell values.
inline constexpr std::string_view shell_words[] = {"bash", "elvish", "fish", "powershell", "zsh"};

std::string_view shell_word(Shell shell);

// Count and seconds: an optional '+', then one or more decimal digits, within 64 bits.
// The error is the reason shown after "invalid value ... :".
std::expected<std::uint64_t, std::string> parse_unsigned(std::string_view text);

// Port number: an optional sign, then decimal digits, accepted from 0 to 4294967295.
std::expected<std::uint32_t, std::string> parse_port_number(std::string_view text);

// Exactly one of the five shell words (case matters, no abbreviations).
std::expected<Shell, std::string> parse_shell(std::string_view text);

// Splits one occurrence of a list option at every ',' (empty parts are kept).
std::vector<std::string> split_list(std::string_view text);

// Checks a given or default text against the argument's value type; the error is the reason.
std::expected<void, std::string> check_value(ValueType type, std::string_view text);

}  // namespace quarn::cli
