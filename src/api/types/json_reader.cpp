/*
 * Reads JSON text held in data_ (size_ bytes) by moving pos_ forward, without building a tree.
 * Callers steer through arrays and objects with next_element, next_member and read_colon, pull
 * scalars with read_string, read_key and read_number, and step over unwanted values with
 * skip_value. Every reading method returns false on failure. The first failure is stored in error_
 * with a line and a byte column, and failed_ keeps later failures from replacing it. Strings go
 * through plain_run_end first, so only escapes, control bytes and non-ASCII bytes get a closer
 * look.
 */
#include "api/types/json_reader.hpp"

#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quarn::api {
namespace {

// Bytes a string can hold without a second look: printable ASCII other than '"' and '\\'.
constexpr std::array<bool, 256> kPlainStringByte = [] {
    std::array<bool, 256> t{};
    // Bytes 0x00 to 0x1F and 0x80 to 0xFF stay false, while 0x7F counts as plain.
    for (int c = 0x20; c < 0x80; ++c) t[c] = c != '"' && c != '\\';
    return t;
}();

bool is_digit(int c) noexcept { return c >= '0' && c <= '9'; }

// Returns -1 for any non-hex byte, so read_hex4 can report an invalid escape.
int hex_value(unsigned char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Encodes one code point as 1 to 4 UTF-8 bytes. For example, U+00E9 becomes 0xC3 0xA9 and U+1F600
// becomes 0xF0 0x9F 0x98 0x80.
void append_utf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Where the run of plain string bytes starting at `p` ends: at the first byte that needs a closer
// look (>= 0x80, < 0x20, '"' or '\\'), or at `size`. Sixteen bytes at a time where the machine
// has SSE2, then eight, while they are all plain.
std::size_t plain_run_end(const char* data, std::size_t p, std::size_t size) noexcept {
#if defined(__SSE2__)
    const __m128i quotes = _mm_set1_epi8('"');
    const __m128i backslashes = _mm_set1_epi8('\\');
    const __m128i spaces = _mm_set1_epi8(0x20);
    // Only whole 16-byte blocks are tested here; a shorter tail falls to the 8-byte loop and then
    // to the byte loop.
    while (p + 16 <= size) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + p));
        // A signed comparison: bytes >= 0x80 are negative, so one test finds them and the controls.
        const __m128i special =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(w, quotes), _mm_cmpeq_epi8(w, backslashes)),
                         _mm_cmplt_epi8(w, spaces));
        // movemask packs one bit per byte, with the lowest bit for the first byte, so countr_zero
        // gives the offset of the first special byte.
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(special));
        if (mask != 0) return p + static_cast<std::size_t>(std::countr_zero(mask));
        p += 16;
    }
#endif
    while (p + 8 <= size) {
        std::uint64_t w;
        std::memcpy(&w, data + p, 8);
        // high flags bytes >= 0x80, and ctrl flags bytes below 0x20 among the rest. quote and
        // bslash apply the zero-byte test to w XORed with repeated '"' and '\\', which turns the
        // matching bytes into zero.
        const std::uint64_t high = w & 0x8080808080808080ull;
        const std::uint64_t ctrl = (w - 0x2020202020202020ull) & ~w & 0x8080808080808080ull;
        const std::uint64_t q = w ^ 0x2222222222222222ull;
        const std::uint64_t quote = (q - 0x0101010101010101ull) & ~q & 0x8080808080808080ull;
        const std::uint64_t b = w ^ 0x5C5C5C5C5C5C5C5Cull;
        const std::uint64_t bslash = (b - 0x0101010101010101ull) & ~b & 0x8080808080808080ull;
        const std::uint64_t special = high | ctrl | quote | bslash;
        if (special) {
            // The lowest flagged byte is exact (borrows only run towards higher bytes); on a
            // little-endian machine it is the first byte in the text.
            if constexpr (std::endian::native == std::endian::little)
                p += static_cast<std::size_t>(__builtin_ctzll(special)) / 8;
            // After the break p sits on the special byte, or at the block start when the shift is
            // not applied, and the byte loop below stops on it.
            break;
        }
        p += 8;
    }
    while (p < size && kPlainStringByte[static_cast<unsigned char>(data[p])]) ++p;
    return p;
}

}  // namespace

// ---------------------------------------------------------------- numbers and words

double JsonNumber::as_double() const {
    // Integers above 2^53 in magnitude may have no exact double, so they can round.
    switch (type) {
        case Type::unsigned_int:
            return static_cast<double>(u);
        case Type::signed_int:
            return static_cast<double>(i);
        case Type::floating:
            return f;
    }
    return f;
}

// Wording for error messages, for example "integer `42`" or "floating point `0.5`".
std::string JsonNumber::describe() const {
    switch (type) {
        case Type::unsigned_int:
            return "integer `" + std::to_string(u) + "`";
        case Type::signed_int:
            return "integer `" + std::to_string(i) + "`";
        case Type::floating:
            return "floating point `" + format_float_word(f) + "`";
    }
    return {};
}

// Writes the shortest digits that read back as the same double, in plain notation with no
// exponent. For example, 1.5e-7 gives "0.00000015", 1e20 gives "1" followed by twenty zeros and
// ".0", and 123.45 gives "123.45".
std::string format_float_word(double value) {
    if (value != value) return "NaN";
    if (value == std::numeric_limits<double>::infinity()) return "inf";
    if (value == -std::numeric_limits<double>::infinity()) return "-inf";
    // The shortest round-trip digits come from the scientific form; spell them out in plain
    // decimal notation, as the controller-facing messages have always shown floats.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    std::string out;
    std::size_t p = 0;
    if (sci[p] == '-') {
        out.push_back('-');
        ++p;
    }
    std::string digits;
    for (; p < sci.size() && sci[p] != 'e'; ++p)
        if (sci[p] != '.') digits.push_back(sci[p]);
    int exp = 0;
    // Skips the 'e' and any '+' sign; a '-' is left for from_chars, which reads it as part of the
    // integer.
    std::from_chars(sci.data() + p + 1 + (sci[p + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exp);
    // value = 0.d1d2d3... * 10^(exp+1)
    const int point = exp + 1;  // digits before the decimal point
    // Here the value is below 1: 1.5e-7 has point -6, which puts six zeros between "0." and "15".
    if (point <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-point), '0');
        out += digits;
    } else if (static_cast<std::size_t>(point) >= digits.size()) {
        out += digits;
        out.append(static_cast<std::size_t>(point) - digits.size(), '0');
        out += ".0";
    } else {
        out.append(digits, 0, static_cast<std::size_t>(point));
        out.push_back('.');
        out.append(digits, static_cast<std::size_t>(point));
    }
    return out;
}

// Quotes the text for an error message. Quote, backslash, newline, return, tab and NUL get short
// escapes, and bytes 0x80 and up pass through unchanged.
std::string describe_string(std::string_view text) {
    std::string out = "string \"";
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\0':
                out += "\\0";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    static constexpr char hex[] = "0123456789abcdef";
                    out += "\\u{";
                    if (c >= 0x10) out.push_back(hex[c >> 4]);
                    out.push_back(hex[c & 0xF]);
                    out.push_back('}');
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
    }
    out.push_back('"');
    return out;
}

// ---------------------------------------------------------------- failures

bool JsonReader::fail_at(std::string_view message, std::size_t position) {
    // Only the first failure is kept; a later call changes nothing and still returns false.
    if (failed_) return false;
    failed_ = true;
    // Positions past the end are clamped to the end.
    if (position > size_) position = size_;
    std::size_t line = 1;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < position; ++i) {
        if (data_[i] == '\n') {
            ++line;
            line_start = i + 1;
        }
    }
    error_ = ReadError{std::string(message), line, position - line_start};
    return false;
}

// pos_ is already one past the byte that was just consumed and found wrong.
bool JsonReader::fail(std::string_view message) { return fail_at(message, pos_); }

// peek() leaves pos_ on the byte it returned, so adding 1 points just past that byte, as fail
// does.
bool JsonReader::fail_peeked(std::string_view message) { return fail_at(message, pos_ + 1); }

// Consumes the offending scalar so its text can be quoted, as in "invalid type: null, expected "
// followed by expected and expected_suffix. A container is only named, not consumed. If the scalar
// itself is malformed, that syntax error is reported instead.
bool JsonReader::invalid_type(std::string_view expected, std::string_view expected_suffix) {
    std::string found;
    switch (peek()) {
        case -1:
            return fail_peeked(read_text::eof_value);
        case 'n':
            if (!read_literal("null")) return false;
            found = "null";
            break;
        case 't':
            if (!read_literal("true")) return false;
            found = "boolean `true`";
            break;
        case 'f':
            if (!read_literal("false")) return false;
            found = "boolean `false`";
            break;
        case '"': {
            std::string text;
            if (!read_string(text)) return false;
            found = describe_string(text);
            break;
        }
        case '[':
            found = "sequence";
            break;
        case '{':
            found = "map";
            break;
        default: {
            const int c = peek();
            if (c != '-' && !is_digit(c)) return fail_peeked(read_text::expected_value);
            JsonNumber n;
            if (!read_number(n)) return false;
            found = n.describe();
        }
    }
    std::string message = "invalid type: ";
    message += found;
    message += ", expected ";
    message += expected;
    message += expected_suffix;
    // The reported position is just past the consumed scalar.
    return fail(message);
}

// Uses the same message form for a number that parsed but lies outside what the caller accepts.
bool JsonReader::invalid_value(const JsonNumber& found, std::string_view expected) {
    std::string message = "invalid value: ";
    message += found.describe();
    message += ", expected ";
    message += expected;
    return fail(message);
}

// ---------------------------------------------------------------- literals

bool JsonReader::read_literal(std::string_view word) {
    // The caller has matched word[0] only, and the rest must follow exactly. "nul" at the end of
    // the text fails as end of input, and "nil" fails as an expected identifier.
    ++pos_;  // the first letter, already looked at by the caller
    for (std::size_t k = 1; k < word.size(); ++k) {
        if (pos_ >= size_) return fail(read_text::eof_value);
        if (data_[pos_++] != word[k]) return fail(read_text::expected_ident);
    }
    return true;
}

// ---------------------------------------------------------------- strings

bool JsonReader::read_hex4(unsigned& value) {
    // Reads four hex digits, most significant first, so "00e9" gives 233.
    value = 0;
    for (int k = 0; k < 4; ++k) {
        if (pos_ >= size_) return fail(read_text::eof_string);
        const int h = hex_value(static_cast<unsigned char>(data_[pos_++]));
        if (h < 0) return fail(read_text::invalid_escape);
        value = value * 16 + static_cast<unsigned>(h);
    }
    return true;
}

// Called just past the backslash.
bool JsonReader::read_escape(std::string* out) {
    // Unknown escape letters, such as \x, fail as invalid escapes.
    if (pos_ >= size_) return fail(read_text::eof_string);
    const char c = data_[pos_++];
    char plain;
    switch (c) {
        case '"':
            plain = '"';
            break;
        case '\\':
            plain = '\\';
            break;
        case '/':
            plain = '/';
            break;
        case 'b':
            plain = '\b';
            break;
        case 'f':
            plain = '\f';
            break;
        case 'n':
            plain = '\n';
            break;
        case 'r':
            plain = '\r';
            break;
        case 't':
            plain = '\t';
            break;
        case 'u': {
            unsigned n = 0;
            if (!read_hex4(n)) return false;
            // A low surrogate without a high one before it is rejected.
            if (n >= 0xDC00 && n <= 0xDFFF) return fail(read_text::lone_surrogate);
            std::uint32_t cp = n;
            if (n >= 0xD800 && n <= 0xDBFF) {
                if (pos_ >= size_) return fail(read_text::eof_string);
                if (data_[pos_++] != '\\') return fail(read_text::end_of_hex_escape);
                if (pos_ >= size_) return fail(read_text::eof_string);
                if (data_[pos_++] != 'u') return fail(read_text::end_of_hex_escape);
                unsigned n2 = 0;
                if (!read_hex4(n2)) return false;
                if (n2 < 0xDC00 || n2 > 0xDFFF) return fail(read_text::lone_surrogate);
                cp = 0x10000 + ((n - 0xD800) << 10) + (n2 - 0xDC00);
            }
            // out is null when the string is only being checked, so the escape is validated but
            // not stored.
            if (out) append_utf8(*out, cp);
            return true;
        }
        default:
            return fail(read_text::invalid_escape);
    }
    if (out) out->push_back(plain);
    return true;
}

// Called at a byte >= 0x80: checks one UTF-8 sequence (no overlong forms, no surrogates, nothing
// above U+10FFFF) and steps over it; a bad byte is positioned at itself.
bool JsonReader::check_utf8_sequence() {
    // Reads relative to pos_; the length check in the loop below keeps later reads inside the
    // text.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(data_[pos_ + k]); };
    const unsigned char b0 = byte(0);
    std::size_t len;
    // Narrowing the second byte's range after E0, ED, F0 and F4 rejects overlong three- and
    // four-byte forms, the surrogates U+D800 to U+DFFF and anything above U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
    // Lead bytes C0 and C1 would only start overlong two-byte forms, so they fall to the failure
    // below along with continuation bytes and F5 to FF.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return fail_at(read_text::invalid_code_point, pos_ + 1);
    }
    for (std::size_t k = 1; k < len; ++k) {
        // A sequence cut off by the end of the text is reported as an unterminated string at the
        // end.
        if (pos_ + k >= size_) return fail_at(read_text::eof_string, size_);
        const unsigned char b = byte(k);
        const bool ok = k == 1 ? (b >= lo && b <= hi) : (b >= 0x80 && b <= 0xBF);
        // pos_ + k + 1 puts the column on the bad continuation byte.
        if (!ok) return fail_at(read_text::invalid_code_point, pos_ + k + 1);
    }
    pos_ += len;
    return true;
}

// Build chooses between decoding into out and only validating, in which case out may be null; both
// walk the same syntax. pos_ must be on the opening quote.
template <bool Build>
bool JsonReader::scan_string(std::string* out) {
    ++pos_;  // opening quote
    // start marks the first byte not yet copied. Plain runs and checked UTF-8 sequences are copied
    // together in one append when an escape or the closing quote is reached.
    std::size_t start = pos_;
    for (;;) {
        const std::size_t p = plain_run_end(data_, pos_, size_);
        pos_ = p;
        if (pos_ >= size_) return fail_at(read_text::eof_string, size_);
        const unsigned char c = static_cast<unsigned char>(data_[pos_]);
        if (c == '"') {
            if constexpr (Build) out->append(data_ + start, pos_ - start);
            ++pos_;
            return true;
        }
        if (c == '\\') {
            if constexpr (Build) out->append(data_ + start, pos_ - start);
            ++pos_;
            // On the check-only path the escape is validated but dropped.
            if (!read_escape(Build ? out : nullptr)) return false;
            start = pos_;
            continue;
        }
        // Raw control bytes below 0x20 are not allowed inside strings.
        if (c < 0x20) return fail_at(read_text::control_character, pos_ + 1);
        // Any other byte here is >= 0x80. It is checked as one UTF-8 sequence and then stays in
        // the pending run.
        if (!check_utf8_sequence()) return false;
    }
}

bool JsonReader::read_string(std::string& out) {
    out.clear();
    return scan_string<true>(&out);
}

// pos_ is on the opening quote. A key made only of plain bytes is returned as a view into data_.
// Otherwise it is decoded into key_scratch_, so that view lasts only until the next key that takes
// the slower path.
bool JsonReader::read_key(std::string_view& key) {
    // Keys without escapes are looked at in place, without copying.
    const std::size_t start = pos_ + 1;
    const std::size_t p = plain_run_end(data_, start, size_);
    // A run that ends at a non-ASCII byte or an escape falls through, and the whole key is scanned
    // again from its quote.
    if (p < size_ && data_[p] == '"') {
        key = std::string_view(data_ + start, p - start);
        pos_ = p + 1;
        return true;
    }
    key_scratch_.clear();
    if (!scan_string<true>(&key_scratch_)) return false;
    key = key_scratch_;
    return true;
}

// ---------------------------------------------------------------- numbers

bool parse_decimal_double(std::string_view text, double& out) {
    // Converts number text that read_number has already checked. It returns false only on
    // overflow, leaving out as a signed infinity; an underflow gives a signed zero and counts as
    // success.
    auto res = std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::general);
    if (res.ec == std::errc{}) return true;
    // Out of range: tell overflow from underflow by the decimal magnitude.
    const bool negative = !text.empty() && text[0] == '-';
    long digits_before_point = 0;
    long first_significant = -1;  // position of the first non-zero digit among all digits
    long index = 0;
    bool in_fraction = false;
    std::size_t p = negative ? 1 : 0;
    for (; p < text.size(); ++p) {
        const char c = text[p];
        if (c == '.') {
            in_fraction = true;
            continue;
        }
        if (c == 'e' || c == 'E') break;
        if (!in_fraction) ++digits_before_point;
        if (c != '0' && first_significant < 0) first_significant = index;
        ++index;
    }
    long exponent = 0;
    if (p < text.size()) {
        ++p;
        bool exp_negative = false;
        if (p < text.size() && (text[p] == '+' || text[p] == '-')) exp_negative = text[p++] == '-';
        for (; p < text.size(); ++p) {
            // The exponent stops growing past 10^8, which keeps the long from overflowing while
            // still settling the sign of magnitude.
            if (exponent < 100000000) exponent = exponent * 10 + (text[p] - '0');
        }
        if (exp_negative) exponent = -exponent;
    }
    // With no non-zero digit the value is zero, whatever the exponent.
    if (first_significant < 0) {
        out = negative ? -0.0 : 0.0;
        return true;
    }
    const long magnitude = digits_before_point - first_significant - 1 + exponent;
    if (magnitude >= 0) {
        out = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return false;
    }
    out = negative ? -0.0 : 0.0;
    return true;
}

bool JsonReader::read_number(JsonNumber& out) {
    // pos_ is on '-' or the first digit. Integers without a fraction or exponent are built digit
    // by digit; everything else is handed to parse_decimal_double from start.
    const std::size_t start = pos_;
    bool negative = false;
    if (data_[pos_] == '-') {
        negative = true;
        ++pos_;
    }
    if (pos_ >= size_) return fail(read_text::eof_value);
    const char first = data_[pos_++];
    std::uint64_t magnitude = 0;
    bool overflow = false;
    // A leading zero may not be followed by more digits, so "01" fails at the second digit.
    if (first == '0') {
        if (pos_ < size_ && is_digit(data_[pos_])) return fail_peeked(read_text::invalid_number);
    } else if (first >= '1' && first <= '9') {
        magnitude = static_cast<std::uint64_t>(first - '0');
        while (pos_ < size_ && is_digit(data_[pos_])) {
            const auto digit = static_cast<std::uint64_t>(data_[pos_] - '0');
            // Catches the step that would pass 2^64 - 1. 18446744073709551615 still fits, while
            // 18446744073709551616 sets overflow and is read as floating.
            if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) overflow = true;
            if (!overflow) magnitude = magnitude * 10 + digit;
            ++pos_;
        }
    } else {
        return fail(read_text::invalid_number);
    }
    bool is_float = overflow;
    if (pos_ < size_ && data_[pos_] == '.') {
        ++pos_;
        if (pos_ >= size_) return fail(read_text::eof_value);
        if (!is_digit(data_[pos_])) return fail_peeked(read_text::invalid_number);
        while (pos_ < size_ && is_digit(data_[pos_])) ++pos_;
        is_float = true;
    }
    if (pos_ < size_ && (data_[pos_] == 'e' || data_[pos_] == 'E')) {
        ++pos_;
        if (pos_ < size_ && (data_[pos_] == '+' || data_[pos_] == '-')) ++pos_;
        if (pos_ >= size_) return fail(read_text::eof_value);
        if (!is_digit(data_[pos_++])) return fail(read_text::invalid_number);
        while (pos_ < size_ && is_digit(data_[pos_])) ++pos_;
        is_float = true;
    }
    if (!is_float) {
        if (!negative) {
            out.type = JsonNumber::Type::unsigned_int;
            out.u = magnitude;
            return true;
        }
        // Negative integers fit down to -2^63. Negating in unsigned arithmetic and casting turns
        // 2^63 itself into INT64_MIN, and -9223372036854775809 falls through to floating.
        if (magnitude != 0 && magnitude <= (std::uint64_t{1} << 63)) {
            out.type = JsonNumber::Type::signed_int;
            out.i = static_cast<std::int64_t>(0 - magnitude);
            return true;
        }
        // "-0" becomes the floating value -0.0, since an integer cannot carry the sign.
        if (magnitude == 0) {  // -0 is a float
            out.type = JsonNumber::Type::floating;
            out.f = -0.0;
            return true;
        }
    }
    out.type = JsonNumber::Type::floating;
    // The whole text from start is parsed, including the '-', so the sign and digits are converted
    // together.
    if (!parse_decimal_double(std::string_view(data_ + start, pos_ - start), out.f))
        return fail(read_text::number_out_of_range);
    return true;
}

// Syntax only: a skipped number is never converted.
bool JsonReader::skip_number() {
    // Accepts the same grammar as read_number, with the same failure positions.
    if (data_[pos_] == '-') ++pos_;
    if (pos_ >= size_) return fail(read_text::eof_value);
    const char first = data_[pos_++];
    if (first == '0') {
        if (pos_ < size_ && is_digit(data_[pos_])) return fail_peeked(read_text::invalid_number);
    } else if (first >= '1' && first <= '9') {
        while (pos_ < size_ && is_digit(data_[pos_])) ++pos_;
    } else {
        return fail(read_text::invalid_number);
    }
    if (pos_ < size_ && data_[pos_] == '.') {
        ++pos_;
        if (pos_ >= size_) return fail(read_text::eof_value);
        if (!is_digit(data_[pos_])) return fail_peeked(read_text::invalid_number);
        while (pos_ < size_ && is_digit(data_[pos_])) ++pos_;
    }
    if (pos_ < size_ && (data_[pos_] == 'e' || data_[pos_] == 'E')) {
        ++pos_;
        if (pos_ < size_ && (data_[pos_] == '+' || data_[pos_] == '-')) ++pos_;
        if (pos_ >= size_) return fail(read_text::eof_value);
        if (!is_digit(data_[pos_++])) return fail(read_text::invalid_number);
        while (pos_ < size_ && is_digit(data_[pos_])) ++pos_;
    }
    return true;
}

// ---------------------------------------------------------------- structure

JsonReader::Step JsonReader::next_element(bool& first) {
    // Call before each array element, with first set to true at the start. A comma is required
    // between elements and is consumed here. Step::end leaves ']' unconsumed for the caller.
    int c = peek();
    if (c == ']') return Step::end;
    if (c == ',' && !first) {
        take();
        c = peek();
        // A comma right before ']' is a trailing comma.
        if (c == ']') return fail_peeked(read_text::trailing_comma), Step::error;
        if (c < 0) return fail_peeked(read_text::eof_value), Step::error;
    } else if (c < 0) {
        return fail_peeked(read_text::eof_list), Step::error;
    } else if (!first) {
        // Two elements in a row without a comma between them.
        return fail_peeked(read_text::expected_list_comma), Step::error;
    }
    first = false;
    return Step::item;
}

JsonReader::Step JsonReader::next_member(bool& first) {
    // Works like next_element for objects. On Step::item, pos_ is on the key's opening quote,
    // ready for read_key.
    int c = peek();
    if (c == '}') return Step::end;
    if (c == ',' && !first) {
        take();
        c = peek();
        if (c == '}') return fail_peeked(read_text::trailing_comma), Step::error;
        if (c < 0) return fail_peeked(read_text::eof_value), Step::error;
    } else if (c < 0) {
        return fail_peeked(read_text::eof_object), Step::error;
    } else if (!first) {
        return fail_peeked(read_text::expected_object_comma), Step::error;
    }
    first = false;
    // The key check also covers the first member, so "{1:2}" fails here.
    if (c != '"') return fail_peeked(read_text::key_must_be_string), Step::error;
    return Step::item;
}

// An end of text where the colon should be is reported as an unterminated object.
bool JsonReader::read_colon() {
    const int c = peek();
    if (c == ':') {
        take();
        return true;
    }
    if (c < 0) return fail_peeked(read_text::eof_object);
    return fail_peeked(read_text::expected_colon);
}

// Accepts only ']' here. A "," followed by "]" is reported as a trailing comma, and any further
// element as trailing characters.
bool JsonReader::end_record_array() {
    int c = peek();
    if (c == ']') {
        take();
        return true;
    }
    if (c == ',') {
        take();
        c = peek();
        return fail_peeked(c == ']' ? read_text::trailing_comma : read_text::trailing_characters);
    }
    if (c < 0) return fail_peeked(read_text::eof_list);
    return fail_peeked(read_text::trailing_characters);
}

bool JsonReader::finish() {
    // A failure recorded earlier makes the whole read fail.
    if (failed_) return false;
    // Any byte that peek() still returns after the value is rejected as trailing characters.
    if (peek() >= 0) return fail_peeked(read_text::trailing_characters);
    return true;
}

// Steps over one value of any shape without recursion: frames_ holds one byte, '[' or '{', for
// each container still open. The outer loop always stands where a value is expected. The inner
// loop closes finished containers and, after a comma, reads the next object key and colon before
// looping back. frames_ is cleared on entry, so a nested call would discard the outer state.
bool JsonReader::skip_value(bool counted) {
    frames_.clear();
    for (;;) {
        // A value is expected here.
        switch (peek()) {
            case -1:
                return fail_peeked(read_text::eof_value);
            case 'n':
                if (!read_literal("null")) return false;
                break;
            case 't':
                if (!read_literal("true")) return false;
                break;
            case 'f':
                if (!read_literal("false")) return false;
                break;
            case '"':
                if (!scan_string<false>(nullptr)) return false;
                break;
            case '[':
            case '{': {
                const char open = data_[pos_];
                // When counted is set, opening a container fails once frames_.size() + 1 reaches
                // depth_. With depth_ 3, two levels may open and a third is refused.
                if (counted && depth_ <= static_cast<int>(frames_.size()) + 1)
                    return fail_peeked(read_text::recursion_limit);
                take();
                const int c = peek();
                if (open == '[') {
                    // Empty containers close at once and never enter frames_.
                    if (c == ']') {
                        take();
                        break;
                    }
                    if (c < 0) return fail_peeked(read_text::eof_list);
                    frames_.push_back('[');
                    continue;
                }
                if (c == '}') {
                    take();
                    break;
                }
                if (c < 0) return fail_peeked(read_text::eof_object);
                if (c != '"') return fail_peeked(read_text::key_must_be_string);
                // For a non-empty object the first key and colon are read now, so the next pass
                // starts on the value.
                if (!scan_string<false>(nullptr) || !read_colon()) return false;
                frames_.push_back('{');
                continue;
            }
            default: {
                const int c = peek();
                if (c != '-' && !is_digit(c)) return fail_peeked(read_text::expected_value);
                if (!skip_number()) return false;
            }
        }
        // After a value: close what ends here, until a comma asks for the next value.
        for (;;) {
            // With no container open, the value just read was the whole value, and skip_value ends
            // right after it.
            if (frames_.empty()) return true;
            const char open = frames_.back();
            const char close = open == '[' ? ']' : '}';
            int c = peek();
            if (c == close) {
                take();
                frames_.pop_back();
                continue;
            }
            if (c == ',') {
                take();
                c = peek();
                if (c == close) return fail_peeked(read_text::trailing_comma);
                if (c < 0) return fail_peeked(read_text::eof_value);
                // In an object, the comma must lead to the next key and colon before the value.
                if (open == '{') {
                    if (c != '"') return fail_peeked(read_text::key_must_be_string);
                    if (!scan_string<false>(nullptr) || !read_colon()) return false;
                }
                break;
            }
            // Neither the close nor a comma came next. An end of text means an unterminated
            // container; anything else is a missing comma.
            if (c < 0) return fail_peeked(open == '[' ? read_text::eof_list : read_text::eof_object);
            return fail_peeked(open == '[' ? read_text::expected_list_comma
                                           : read_text::expected_object_comma);
        }
    }
}

}  // namespace quarn::api
