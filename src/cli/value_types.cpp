/*
 * Strict, locale-free parses for the command line's value types, each giving either the value or a
 * reason text that check_value passes on unchanged. parse_unsigned and parse_port_number first
 * demand an all-digit body after an optional sign, then hand only those digits to std::from_chars,
 * so its own rules never decide what text is accepted. parse_shell finds its word in shell_words
 * and turns the index into a Shell, which ties the array's order to the enum's order. split_list
 * stands apart and only cuts text at commas.
 */
#include "cli/value_types.hpp"

#include <algorithm>
#include <charconv>
#include <limits>

#include "base/try.hpp"

namespace quarn::cli {

// The Shell value is used directly as the index, so this is correct only while shell_words lists
// the words in the enum's order.
std::string_view shell_word(Shell shell) { return shell_words[static_cast<std::size_t>(shell)]; }

namespace {

// An empty body counts as not all digits, so a lone "+" or "-" is rejected here.
bool all_digits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::expected<std::uint64_t, std::string> parse_unsigned(std::string_view text) {
    if (text.empty()) return std::unexpected("cannot parse integer from empty string");
    // Only '+' is stripped: "+42" gives 42, while "-5" keeps its '-' and fails the digit check
    // with the invalid-digit reason.
    std::string_view digits = text.front() == '+' ? text.substr(1) : text;
    if (!all_digits(digits)) return std::unexpected("invalid digit found in string");
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Twenty digits such as 18446744073709551616 pass the digit check but exceed 64 bits, so they
    // get this reason instead.
    if (ec == std::errc::result_out_of_range) {
        return std::unexpected("number too large to fit in target type");
    }
    if (ec != std::errc{} || end != digits.data() + digits.size()) {
        return std::unexpected("invalid digit found in string");
    }
    return value;
}

std::expected<std::uint32_t, std::string> parse_port_number(std::string_view text) {
    constexpr std::string_view range = " is not in 0..=4294967295";
    if (text.empty()) return std::unexpected("cannot parse integer from empty string");
    // A leading '-' is accepted only for zero: "-0" gives 0, "-1" is refused with the range text.
    bool negative = text.front() == '-';
    std::string_view digits = (text.front() == '+' || negative) ? text.substr(1) : text;
    if (!all_digits(digits)) return std::unexpected("invalid digit found in string");
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Any failure here shows the text as typed plus the range, e.g. "4294967296 is not in
    // 0..=4294967295"; a value too large even for 64 bits gets the same text.
    if (ec != std::errc{} || end != digits.data() + digits.size() ||
        value > std::numeric_limits<std::uint32_t>::max() || (negative && value != 0)) {
        return std::unexpected(std::string(text) + std::string(range));
    }
    return static_cast<std::uint32_t>(value);
}

std::expected<Shell, std::string> parse_shell(std::string_view text) {
    // The match is exact and case-sensitive, and the index i becomes the Shell value.
    for (std::size_t i = 0; i < std::size(shell_words); ++i) {
        if (shell_words[i] == text) return static_cast<Shell>(i);
    }
    return std::unexpected("possible values: bash, elvish, fish, powershell, zsh");
}

std::vector<std::string> split_list(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        // For the last part comma is npos, so comma - start wraps around and substr stops at the
        // end of the text. "a,,b" gives "a", "", "b", and an empty text gives one empty part.
        out.emplace_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

// Only validates: the parsed value is dropped. Flag, Text and TextList accept any text.
std::expected<void, std::string> check_value(ValueType type, std::string_view text) {
    switch (type) {
        case ValueType::Count:
        case ValueType::Seconds:
            QUARN_TRY_VOID(parse_unsigned(text));
            return {};
        case ValueType::PortNumber:
            QUARN_TRY_VOID(parse_port_number(text));
            return {};
        case ValueType::ShellName:
            QUARN_TRY_VOID(parse_shell(text));
            return {};
        case ValueType::Flag:
        case ValueType::Text:
        case ValueType::TextList:
            return {};
    }
    return {};
}

}  // namespace quarn::cli
