/*
 * Walks the text offset by offset. At each offset escape_sequence_length decides whether an escape
 * sequence starts there, and if one does, sanitize_text skips it whole; otherwise one UTF-8
 * character is decoded and kept, turned into a space or replaced by U+FFFD. csi_end and osc_end
 * both stop at the end of the text, so a sequence that is cut off is dropped up to the end.
 */
#include "platform/terminal_text.hpp"

#include <unistr.h>
#include <cstdint>

namespace quarn::platform {

namespace {

constexpr char esc = '\x1b';
constexpr std::string_view c1_csi = "\xC2\x9B";  // U+009B
constexpr std::string_view c1_osc = "\xC2\x9D";  // U+009D
constexpr std::string_view c1_st = "\xC2\x9C";   // U+009C, string terminator
constexpr std::string_view replacement = "\xEF\xBF\xBD";

bool between(std::string_view text, std::size_t i, unsigned char low, unsigned char high) {
    const auto c = static_cast<unsigned char>(text[i]);
    return c >= low && c <= high;
}

// The end of a CSI whose parameters start at `i`.
std::size_t csi_end(std::string_view text, std::size_t i) {
    while (i < text.size() && between(text, i, 0x20, 0x3F)) ++i;
    // A byte outside both ranges ends the CSI before itself: ESC [ 3 1 m gives 5, while ESC [ 3 1
    // followed by a non-ASCII lead byte gives 4, and that byte is read on its own.
    if (i < text.size() && between(text, i, 0x40, 0x7E)) ++i;
    return i;
}

// The end of an OSC whose string starts at `i`.
std::size_t osc_end(std::string_view text, std::size_t i) {
    while (i < text.size()) {
        if (text[i] == '\a') return i + 1;
        if (text.substr(i).starts_with(c1_st)) return i + c1_st.size();
        // An ESC not followed by a backslash ends the OSC before the ESC, so that ESC is examined
        // again as the start of the next sequence.
        if (text[i] == esc) return i + 1 < text.size() && text[i + 1] == '\\' ? i + 2 : i;
        ++i;
    }
    return i;
}

}  // namespace

std::size_t escape_sequence_length(std::string_view text) {
    if (text.starts_with(c1_csi)) return csi_end(text, c1_csi.size());
    if (text.starts_with(c1_osc)) return osc_end(text, c1_osc.size());
    if (text.empty() || text[0] != esc) return 0;
    if (text.size() > 1 && text[1] == '[') return csi_end(text, 2);
    if (text.size() > 1 && text[1] == ']') return osc_end(text, 2);
    std::size_t i = 1;
    while (i < text.size() && between(text, i, 0x20, 0x2F)) ++i;
    // ESC ( B gives 3, since '(' is an intermediate byte and 'B' a final byte; a lone ESC at the
    // end of the text gives 1.
    if (i < text.size() && between(text, i, 0x30, 0x7E)) ++i;
    return i;
}

std::string sanitize_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t offset = 0;
    while (offset < text.size()) {
        const std::string_view rest = text.substr(offset);
        if (const std::size_t sequence = escape_sequence_length(rest); sequence > 0) {
            offset += sequence;
            continue;
        }
        ucs4_t code = 0;
        const int n = u8_mbtouc(&code, reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size());
        // A count that is not positive still advances one byte, so the loop always makes progress.
        const std::size_t length = n > 0 ? static_cast<std::size_t>(n) : 1;
        // u8_mbtouc answers U+FFFD for an invalid sequence; tell it from a real U+FFFD.
        const bool valid = !(code == 0xFFFD && rest.substr(0, length) != replacement);
        if (!valid) {
            out += replacement;
        } else if (code == '\t' || code == '\n' || code == '\v' || code == '\f' || code == '\r') {
            out += ' ';
        } else if (code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F)) {
            out += replacement;
        } else {
            out.append(rest.substr(0, length));
        }
        offset += length;
    }
    return out;
}

}  // namespace quarn::platform
