/*
 * Implements the value kinds that a field table names explicitly. Each read first resets its
 * output to none, so a null read leaves none, then dispatches on the peeked byte. StringOrNumber
 * takes plain numbers or strings holding a decimal float. parse_float_literal checks those strings
 * against its own grammar before handing them to parse_decimal_double. The two non-negative kinds
 * read any number through detail::read_any_number and turn a negative value into none.
 */
#include "api/types/special_kinds.hpp"

#include <limits>
#include <string>

#include "api/types/value_readers.hpp"

namespace quarn::api {
namespace {

constexpr std::string_view kNoVariant = "data did not match any variant of untagged enum StringOrNumber";

// Only `a` is case-folded (ASCII only), so `b` must already be lowercase, as every literal passed
// here is.
bool equals_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<double> parse_float_literal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    const double sign = negative ? -1.0 : 1.0;
    // The sign is kept for infinities: "-inf" gives negative infinity and "+Infinity" positive.
    if (equals_ignoring_case(text, "inf") || equals_ignoring_case(text, "infinity"))
        return sign * std::numeric_limits<double>::infinity();
    // The sign is dropped here: "-nan" still returns a plain quiet NaN.
    if (equals_ignoring_case(text, "nan")) return std::numeric_limits<double>::quiet_NaN();
    // digits [. digits] with at least one digit, then an optional exponent
    std::size_t p = 0;
    std::size_t digits = 0;
    while (p < text.size() && is_digit(text[p])) ++p, ++digits;
    if (p < text.size() && text[p] == '.') {
        ++p;
        while (p < text.size() && is_digit(text[p])) ++p, ++digits;
    }
    // The count covers both sides of the point, so ".5" and "5." pass but "." alone or "e5" fails.
    if (digits == 0) return std::nullopt;
    if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
        ++p;
        if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
        const std::size_t exp_start = p;
        while (p < text.size() && is_digit(text[p])) ++p;
        // An exponent marker needs at least one digit after its optional sign: "1e" and "1e+"
        // fail.
        if (p == exp_start) return std::nullopt;
    }
    // Any trailing byte rejects the whole text, e.g. "1.5x" or "1 " with a trailing space.
    if (p != text.size()) return std::nullopt;
    std::string number;
    // A leading '+' was stripped above, so only a '-' sign is passed on to the decimal parser.
    if (negative) number.push_back('-');
    number.append(text);
    double value = 0.0;
    parse_decimal_double(number, value);  // overflow leaves +-infinity, as wanted here
    return value;
}

bool StringOrNumber::read(JsonReader& r, value_type& out) {
    // Resetting first makes null, the empty string and a refused literal all leave none.
    out.reset();
    const int c = r.peek();
    switch (c) {
        case -1:
            return r.fail_peeked(read_text::eof_value);
        case 'n':
            return r.read_literal("null");
        case '"': {
            std::string text;
            if (!r.read_string(text)) return false;
            // An empty string is taken as none, not as an invalid literal.
            if (text.empty()) return true;
            out = parse_float_literal(text);
            if (!out) return r.fail("invalid float literal");
            return true;
        }
        case 't':
        case 'f':
        case '[':
        case '{':
            // The whole value is taken in (and must be well-formed) before it is refused.
            if (!r.skip_value(true)) return false;
            return r.fail(kNoVariant);
        default: {
            // Any other byte that cannot start a number, such as a stray letter, fails as an
            // expected value.
            if (c != '-' && (c < '0' || c > '9')) return r.fail_peeked(read_text::expected_value);
            JsonNumber n;
            if (!r.read_number(n)) return false;
            // Integers are widened to double as well, so "7" and 7 read the same.
            out = n.as_double();
            return true;
        }
    }
}

bool NonNegativeF64::read(JsonReader& r, value_type& out) {
    out.reset();
    if (r.peek() == 'n') return r.read_literal("null");
    JsonNumber n;
    if (!detail::read_any_number(r, n, "f64")) return false;
    const double value = n.as_double();
    // The test is written as "not below zero", so -0.0 is kept rather than turned into none.
    if (!(value < 0.0)) out = value;
    return true;
}

bool NonNegativeU64::read(JsonReader& r, value_type& out) {
    out.reset();
    if (r.peek() == 'n') return r.read_literal("null");
    JsonNumber n;
    if (!detail::read_any_number(r, n, "i64")) return false;
    switch (n.type) {
        case JsonNumber::Type::unsigned_int:
            // Values above 9223372036854775807 fail as invalid value even though they would fit in
            // uint64.
            if (n.u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return r.invalid_value(n, "i64");
            out = n.u;
            return true;
        case JsonNumber::Type::signed_int:
            return true;  // below zero: none
        case JsonNumber::Type::floating:
            break;
    }
    // Only the floating case reaches here and fails as an invalid type.
    return r.fail("invalid type: " + n.describe() + ", expected i64");
}

}  // namespace quarn::api
