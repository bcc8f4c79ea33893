/*
 * Thin libunistring wrappers over UTF-8 held in a string_view. None of them rejects invalid input;
 * each has its own fallback instead: to_lower returns the text unchanged, trimming stops at a bad
 * sequence, and width counting steps past it.
 */
#include "platform/unicode.hpp"

#include <unicase.h>
#include <unictype.h>
#include <unistr.h>
#include <uniwidth.h>
#include <cstdlib>
#include <memory>

namespace quarn::platform {

namespace {
const std::uint8_t* bytes(std::string_view text) {
    return reinterpret_cast<const std::uint8_t*>(text.data());
}
}  // namespace

bool is_valid_utf8(std::string_view text) { return u8_check(bytes(text), text.size()) == nullptr; }

std::string to_lower(std::string_view text) {
    std::size_t length = 0;
    std::unique_ptr<std::uint8_t, decltype(&std::free)> lowered(
        u8_tolower(bytes(text), text.size(), nullptr, nullptr, nullptr, &length), &std::free);
    if (!lowered) return std::string(text);  // invalid UTF-8: leave it as it came
    return std::string(reinterpret_cast<const char*>(lowered.get()), length);
}

std::string_view trim_white_space(std::string_view text) {
    const std::uint8_t* start = bytes(text);
    const std::uint8_t* end = start + text.size();
    while (start < end) {
        ucs4_t c = 0;
        int n = u8_mbtouc(&c, start, static_cast<std::size_t>(end - start));
        // An invalid sequence decodes to U+FFFD, which is not white space, so trimming stops
        // there.
        if (!uc_is_property_white_space(c)) break;
        start += n;
    }
    while (end > start) {
        ucs4_t c = 0;
        const std::uint8_t* previous = u8_prev(&c, end, start);
        if (previous == nullptr) break;  // invalid sequence: no white space there
        if (!uc_is_property_white_space(c)) break;
        end = previous;
    }
    // The result points into the caller's text, which must outlive it; text that is only white
    // space gives an empty view.
    return text.substr(static_cast<std::size_t>(start - bytes(text)), static_cast<std::size_t>(end - start));
}

std::size_t display_width(std::string_view text) {
    std::size_t width = 0;
    const std::uint8_t* p = bytes(text);
    const std::uint8_t* end = p + text.size();
    while (p < end) {
        if (*p < 0x80) {
            // ASCII: printable characters are one column, controls (C0 and DEL) none.
            if (*p >= 0x20 && *p != 0x7F) ++width;
            ++p;
            continue;
        }
        ucs4_t c = 0;
        int n = u8_mbtouc(&c, p, static_cast<std::size_t>(end - p));
        // uc_width is negative for control characters, which adds nothing here; for example, 日本a
        // adds 2 + 2 + 1 = 5.
        int w = uc_width(c, "UTF-8");
        if (w > 0) width += static_cast<std::size_t>(w);
        p += n > 0 ? n : 1;
    }
    return width;
}

}  // namespace quarn::platform
