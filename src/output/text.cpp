/*
 * Text helpers for the output: cutting to a number of characters with an ellipsis, dashes for
 * missing text, and padding measured in terminal columns by the platform's display width; UTF-8 is
 * decoded with libunistring's u8_mbtouc.
 */
#include "output/text.hpp"

#include <unistr.h>
#include <cstdint>

#include "platform/unicode.hpp"

namespace quarn {

namespace {

const std::uint8_t* bytes(std::string_view text) {
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

// Length in bytes of the character (or invalid sequence) at the start of `text`.
std::size_t next_char(std::string_view text, ucs4_t& code, bool& valid) {
    int n = u8_mbtouc(&code, bytes(text), text.size());
    // A non-positive answer is taken as one byte so the scan always moves forward.
    std::size_t length = n > 0 ? static_cast<std::size_t>(n) : 1;
    // u8_mbtouc answers U+FFFD for an invalid sequence; tell it from a real U+FFFD.
    valid = !(code == 0xFFFD && text.substr(0, length) != "\xEF\xBF\xBD");
    return length;
}

}  // namespace

std::string truncate_text(std::string_view text, std::size_t n) {
    if (n == 0) return {};
    std::size_t offset = 0;
    std::size_t last_start = 0;
    std::size_t count = 0;
    while (offset < text.size() && count < n) {
        ucs4_t code = 0;
        bool valid = true;
        last_start = offset;
        offset += next_char(text.substr(offset), code, valid);
        ++count;
    }
    // Text that fits in n characters comes back whole; longer text keeps n-1 characters plus the
    // ellipsis, e.g. "abcdef" with n 3 scans a, b, c, stops at offset 3 of 6 and gives "ab…".
    if (offset >= text.size()) return std::string(text);
    return std::string(text.substr(0, last_start)) + "\xE2\x80\xA6";  // …
}

std::string or_dash(const std::optional<std::string>& text) {
    if (!text || text->empty()) return "-";
    return *text;
}

std::string or_dash(std::optional<std::string_view> text) {
    if (!text || text->empty()) return "-";
    return std::string(*text);
}

std::size_t text_width(std::string_view text) { return platform::display_width(text); }

std::string pad_right(std::string_view text, std::size_t width) {
    std::string out(text);
    std::size_t current = text_width(text);
    // Width counts columns, not bytes, so text already at least as wide as width is returned
    // unpadded.
    if (current < width) out.append(width - current, ' ');
    return out;
}

std::string pad_left(std::string_view text, std::size_t width) {
    std::size_t current = text_width(text);
    std::string out(current < width ? width - current : 0, ' ');
    out += text;
    return out;
}

}  // namespace quarn
