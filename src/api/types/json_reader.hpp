// JsonReader: our strict pull reader over a controller body's bytes.
//
// Why our own: the controller bodies must be read with exact error texts and "line L column C"
// positions, duplicate keys found, records read in object or array form, all in one pass without
// a tree. nlohmann::json cannot report positions or duplicates, so it is not used here.
//
// How to use it: most code never touches the reader directly; declare a record (record.hpp) and
// call read_document<T>(body). Value readers (value_readers.hpp) are written against this API:
//   - every step returns bool; false means the read failed and error() holds the first failure;
//     a failing step always records its error, so callers just `return false` (or `return r.fail(..)`).
//   - peek() skips whitespace and shows the next byte (or -1 at the end) without taking it;
//     take() takes the byte that peek() showed.
//   - fail(text) positions the error just past what was taken; fail_peeked(text) also counts the
//     byte that peek() showed (a byte looked at and refused counts as taken in).
//   - invalid_type(expected) takes in the value ahead as far as needed to name it and fails with
//     "invalid type: {found}, expected {expected}".
//   - enter()/leave() spend and give back one level of the nesting budget (128) for an array or
//     object that is read into a value; skip_value() skips any value without spending the budget,
//     iteratively, so any nesting depth is safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "api/types/read_error.hpp"

namespace quarn::api {

// The error texts of the reader, exactly as reported.
namespace read_text {
inline constexpr std::string_view eof_value = "EOF while parsing a value";
inline constexpr std::string_view eof_list = "EOF while parsing a list";
inline constexpr std::string_view eof_object = "EOF while parsing an object";
inline constexpr std::string_view eof_string = "EOF while parsing a string";
inline constexpr std::string_view expected_colon = "expected `:`";
inline constexpr std::string_view expected_list_comma = "expected `,` or `]`";
inline constexpr std::string_view expected_object_comma = "expected `,` or `}`";
inline constexpr std::string_view expected_ident = "expected ident";
inline constexpr std::string_view expected_value = "expected value";
inline constexpr std::string_view invalid_escape = "invalid escape";
inline constexpr std::string_view invalid_number = "invalid number";
inline constexpr std::string_view number_out_of_range = "number out of range";
inline constexpr std::string_view invalid_code_point = "invalid unicode code point";
inline constexpr std::string_view control_character =
    "control character (\\u0000-\\u001F) found while parsing a string";
inline constexpr std::string_view end_of_hex_escape = "unexpected end of hex escape";
inline constexpr std::string_view lone_surrogate = "lone leading surrogate in hex escape";
inline constexpr std::string_view key_must_be_string = "key must be a string";
inline constexpr std::string_view trailing_comma = "trailing comma";
inline constexpr std::string_view trailing_characters = "trailing characters";
inline constexpr std::string_view recursion_limit = "recursion limit exceeded";
}  // namespace read_text

// A JSON number, typed by how it is written: no fraction and no exponent gives an unsigned integer
// (0..2^64-1) or a signed one (negative, down to -2^63); everything else (also -0 and integers
// beyond those bounds) is a float.
struct JsonNumber {
    enum class Type { unsigned_int, signed_int, floating };
    Type type = Type::unsigned_int;
    std::uint64_t u = 0;
    std::int64_t i = 0;
    double f = 0.0;

    double as_double() const;
    // The word for the number in type and value errors: "integer `5`", "floating point `1.0`".
    std::string describe() const;
};

// Shortest text that reads back to the same float, in plain decimal notation, with ".0" added
// when it has no decimal point (1.0, 1000.0, 0.0000001).
std::string format_float_word(double value);

// Parses a decimal number's text (optional '-', digits with an optional point, optional exponent)
// to the nearest double without the locale. A magnitude beyond the double range sets +-infinity
// and returns false; one below it gives zero.
bool parse_decimal_double(std::string_view text, double& out);

// "string \"...\"" with quotes, backslashes and control characters escaped.
std::string describe_string(std::string_view text);

class JsonReader {
  public:
    static constexpr int kNestingBudget = 128;

    explicit JsonReader(std::string_view body) noexcept : data_(body.data()), size_(body.size()) {}
    // A reader of the same body that starts at `position` with `remaining_depth` levels of the
    // nesting budget left, for reading a piece of it on another thread; positions stay the body's.
    JsonReader(std::string_view body, std::size_t position, int remaining_depth) noexcept
        : data_(body.data()), size_(body.size()), pos_(position), depth_(remaining_depth) {}

    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    // ---- state
    bool failed() const noexcept { return failed_; }
    const ReadError& error() const noexcept { return error_; }
    std::size_t position() const noexcept { return pos_; }
    std::string_view body() const noexcept { return {data_, size_}; }

    // ---- looking and taking
    // Skips space, tab, line feed and carriage return; returns the next byte or -1 at the end.
    int peek() noexcept {
        while (pos_ < size_) {
            const unsigned char c = static_cast<unsigned char>(data_[pos_]);
            if (c > ' ' || (c != ' ' && c != '\n' && c != '\r' && c != '\t')) return c;
            ++pos_;
        }
        return -1;
    }
    void take() noexcept { ++pos_; }
    // Goes on from `position`, up to which another reader has read the body.
    void seek(std::size_t position) noexcept { pos_ = position; }

    // ---- failures (always return false)
    bool fail(std::string_view message);         // positioned just past what was taken
    bool fail_peeked(std::string_view message);  // also counting the byte looked at
    bool fail_at(std::string_view message, std::size_t position);
    // "invalid type: {found}, expected {expected}{expected_suffix}" for the value ahead.
    bool invalid_type(std::string_view expected, std::string_view expected_suffix = {});
    // "invalid value: {found}, expected {expected}", positioned where reading stands.
    bool invalid_value(const JsonNumber& found, std::string_view expected);

    // ---- nesting budget, called with the bracket peeked and not yet taken
    bool enter() {
        if (--depth_ == 0) return fail_peeked(read_text::recursion_limit);
        return true;
    }
    void leave() noexcept { ++depth_; }
    int remaining_depth() const noexcept { return depth_; }

    // ---- values; each is called with its first byte peeked (not taken)
    bool read_string(std::string& out);  // at '"'
    // At '"': the decoded key; the view lives until the next read_key.
    bool read_key(std::string_view& key);
    bool read_number(JsonNumber& out);         // at '-' or a digit
    bool read_literal(std::string_view word);  // at its first letter: "null", "true", "false"
    // Skips one well-formed value of any kind and depth. With `counted`, the arrays and objects
    // inside count against the nesting budget (for values that are held whole while read).
    bool skip_value(bool counted = false);

    // ---- structure steps
    enum class Step { item, end, error };
    // Before each array element: handles the separating comma, the end (']' peeked, not taken),
    // and the errors around them. `first` starts true.
    Step next_element(bool& first);
    // Before each object member: the same for keys; on item the '"' of the key is peeked.
    Step next_member(bool& first);
    bool read_colon();
    // After the last field of a record's array form: the ']' (taken), or the right failure.
    bool end_record_array();
    // After the document: only whitespace may remain.
    bool finish();

  private:
    template <bool Build>
    bool scan_string(std::string* out);
    bool read_escape(std::string* out);
    bool read_hex4(unsigned& value);
    bool check_utf8_sequence();
    bool skip_number();

    const char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    int depth_ = kNestingBudget;
    bool failed_ = false;
    ReadError error_;
    std::string key_scratch_;
    std::vector<char> frames_;  // open arrays and objects of skip_value
};

}  // namespace quarn::api
