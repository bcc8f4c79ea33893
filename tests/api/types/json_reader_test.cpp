// The strict reader: syntax errors with their positions, strings, numbers and nesting.
#include "api/types/json_reader.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "api/types/read_outcome.hpp"
#include "api/types/value_readers.hpp"

namespace quarn::api {
namespace {

using testing::outcome;

// One input body paired with the text its outcome should report: "ok" when reading succeeds,
// otherwise the error's message followed by its position.
struct Case {
    std::string body;
    std::string expected;
};

// Every syntax error text, with the place where reading stopped.
TEST(JsonReaderSyntax, ErrorTextsAndPositions) {
    const Case cases[] = {
        {"", "EOF while parsing a value at line 1 column 0"},
        {"   ", "EOF while parsing a value at line 1 column 3"},
        {"[", "EOF while parsing a list at line 1 column 1"},
        {"[1", "EOF while parsing a list at line 1 column 2"},
        {"[1,", "EOF while parsing a value at line 1 column 3"},
        {"{", "EOF while parsing an object at line 1 column 1"},
        {"{\"a\"", "EOF while parsing an object at line 1 column 4"},
        {"{\"a\":", "EOF while parsing a value at line 1 column 5"},
        {"{\"a\":1", "EOF while parsing an object at line 1 column 6"},
        {"{\"a\":1,", "EOF while parsing a value at line 1 column 7"},
        {"\"abc", "EOF while parsing a string at line 1 column 4"},
        {"\"a\\", "EOF while parsing a string at line 1 column 3"},
        {"\"\\u12", "EOF while parsing a string at line 1 column 5"},
        {"\"\\ud800", "EOF while parsing a string at line 1 column 7"},
        {"{\"a\" 1}", "expected `:` at line 1 column 6"},
        {"[1 2]", "expected `,` or `]` at line 1 column 4"},
        {"{\"a\":1 \"b\":2}", "expected `,` or `}` at line 1 column 8"},
        {"nul", "EOF while parsing a value at line 1 column 3"},
        {"nulx", "expected ident at line 1 column 4"},
        {"trUe", "expected ident at line 1 column 3"},
        {"fals", "EOF while parsing a value at line 1 column 4"},
        {"x", "expected value at line 1 column 1"},
        {"[1,}", "expected value at line 1 column 4"},
        {"\xEF\xBB\xBF{}", "expected value at line 1 column 1"},
        {"\"\\q\"", "invalid escape at line 1 column 3"},
        {"\"\\u12G4\"", "invalid escape at line 1 column 6"},
        {"01", "invalid number at line 1 column 2"},
        {"-", "EOF while parsing a value at line 1 column 1"},
        {"-a", "invalid number at line 1 column 2"},
        {"1.", "EOF while parsing a value at line 1 column 2"},
        {"1.a", "invalid number at line 1 column 3"},
        {"1e", "EOF while parsing a value at line 1 column 2"},
        {"1e+", "EOF while parsing a value at line 1 column 3"},
        {"1ea", "invalid number at line 1 column 3"},
        {"1e400", "number out of range at line 1 column 5"},
        {"-1e400", "number out of range at line 1 column 6"},
        {"\"\xFF\"", "invalid unicode code point at line 1 column 2"},
        {"\"\xC3\x28\"", "invalid unicode code point at line 1 column 3"},
        {"\"\xC0\xAF\"", "invalid unicode code point at line 1 column 2"},
        {"\"\xED\xA0\x80\"", "invalid unicode code point at line 1 column 3"},
        {"\"\xF4\x90\x80\x80\"", "invalid unicode code point at line 1 column 3"},
        {"\"\xE2\x82\"", "invalid unicode code point at line 1 column 4"},
        {"\"\xE2\x82", "EOF while parsing a string at line 1 column 3"},
        {"\"a\x01\"", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
        {"\"a\nb\"", "control character (\\u0000-\\u001F) found while parsing a string at line 2 column 0"},
        {"\"\\ud800\"", "unexpected end of hex escape at line 1 column 8"},
        {"\"\\ud800\\n\"", "unexpected end of hex escape at line 1 column 9"},
        {"\"\\udc00\"", "lone leading surrogate in hex escape at line 1 column 7"},
        {"\"\\ud800\\u0041\"", "lone leading surrogate in hex escape at line 1 column 13"},
        {"{1:2}", "key must be a string at line 1 column 2"},
        {"{,}", "key must be a string at line 1 column 2"},
        {"[1,]", "trailing comma at line 1 column 4"},
        {"{\"a\":1,}", "trailing comma at line 1 column 8"},
        {"1 2", "trailing characters at line 1 column 3"},
        {"{} \f", "trailing characters at line 1 column 4"},
        {"\n\n  x", "expected value at line 3 column 3"},
        {"[\r\n1\r\n,]", "trailing comma at line 3 column 2"},
    };
    for (const auto& c : cases) {
        // Reading as nlohmann::json reads the whole value, so every number is converted as well as
        // checked, and a value too big for a double, such as 1e400, is refused here.
        EXPECT_EQ(outcome<nlohmann::json>(c.body), c.expected) << "body: " << c.body;
    }
}

// A skipped value (under a key no record declares) must be just as well-formed.
TEST(JsonReaderSyntax, SkippedValuesAreChecked) {
    // The errors inside skipped members keep the same texts and columns as when the value is read
    // whole. For example, the trailing comma in {"x":[1,]} is reported at column 9, the closing
    // bracket.
    const Case cases[] = {
        {R"({"x":[1,[2,{"y":[]}],{}], "z": "\u00e9\ud83d\ude00"})", "ok"},
        {R"({"x":[1,]})", "trailing comma at line 1 column 9"},
        {R"({"x":{"a":1,}})", "trailing comma at line 1 column 13"},
        {R"({"x":{1:2}})", "key must be a string at line 1 column 7"},
        {R"({"x":{"a" 2}})", "expected `:` at line 1 column 11"},
        {R"({"x":[1 2]})", "expected `,` or `]` at line 1 column 9"},
        {R"({"x":{"a":1 "b":2}})", "expected `,` or `}` at line 1 column 13"},
        {R"({"x":[tru]})", "expected ident at line 1 column 10"},
        {R"({"x":01})", "invalid number at line 1 column 7"},
        {R"({"x":"\x"})", "invalid escape at line 1 column 8"},
        {"{\"x\":\"\xFF\"}", "invalid unicode code point at line 1 column 7"},
        {R"({"x":[)", "EOF while parsing a list at line 1 column 6"},
        {R"({"x":{)", "EOF while parsing an object at line 1 column 6"},
        {R"({"x":{"a":1)", "EOF while parsing an object at line 1 column 11"},
        {R"({"x":[1,)", "EOF while parsing a value at line 1 column 8"},
        {R"({"x":1e400})", "ok"},  // skipped numbers are not converted
    };
    // Every member is skipped, as a record skips the keys it does not declare.
    struct Probe {
        // Walks one object by hand. next_member reports item, end or error, and for each item the
        // key, the colon and the value are read in that order. Reading stops at the first failure,
        // whose message and position the reader keeps in error().
        static std::string read(std::string_view body) {
            JsonReader r(body);
            bool first = true;
            // peek comes before take, as in every direct use of JsonReader in this file; a body
            // not starting with { is refused with a fixed text and no position.
            if (r.peek() != '{') return "not an object";
            r.take();
            for (;;) {
                // The same first flag is handed to every call, and it starts true for the opening
                // member.
                auto step = r.next_member(first);
                if (step == JsonReader::Step::error) return r.error().to_string();
                if (step == JsonReader::Step::end) break;
                std::string_view key;
                if (!r.read_key(key) || !r.read_colon() || !r.skip_value()) return r.error().to_string();
            }
            // The closing brace is taken only after next_member reports end, and finish then
            // checks what follows it in the body.
            r.take();
            return r.finish() ? "ok" : r.error().to_string();
        }
    };
    for (const auto& c : cases) EXPECT_EQ(Probe::read(c.body), c.expected) << "body: " << c.body;
}

TEST(JsonReaderStrings, EscapesSurrogatesAndUtf8Decode) {
    const struct {
        std::string body;
        std::string text;
    } cases[] = {
        {R"("plain")", "plain"},
        {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
        {R"("\u00e9\u00E9")", "\xC3\xA9\xC3\xA9"},
        {R"("\u20ac")", "\xE2\x82\xAC"},
        {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
        {R"("\udbff\udfff")", "\xF4\x8F\xBF\xBF"},
        {R"("a\u0000b")", std::string("a\0b", 3)},
        {"\"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF\"",
         "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"},
        {"\"a long run of plain ascii text that crosses several eight byte words\"",
         "a long run of plain ascii text that crosses several eight byte words"},
    };
    for (const auto& c : cases) {
        auto r = read_document<std::string>(c.body);
        ASSERT_TRUE(r.has_value()) << c.body << ": " << r.error().to_string();
        EXPECT_EQ(*r, c.text) << c.body;
    }
}

// Strings are scanned many bytes at a time: a byte that needs a closer look is found wherever it
// lies in a run, at either end of a word and past the last whole word, in values as in keys.
TEST(JsonReaderStrings, SpecialBytesAreFoundAtEveryPositionOfARun) {
    // One byte or escape that leaves the plain scanning path, with what reading it should give. An
    // empty message means the body must be read; otherwise the message names the error expected at
    // that byte.
    struct Special {
        const char* name;
        std::string raw;   // as written in the body
        std::string text;  // as read; empty: the body is refused
        std::string message;
    };
    const Special specials[] = {
        {"escape", "\\n", "\n", ""},
        {"two-byte character", "\xC3\xA9", "\xC3\xA9", ""},
        {"delete", "\x7F", "\x7F", ""},
        {"control", "\x01", "", std::string(read_text::control_character)},
        {"invalid byte", "\xFF", "", "invalid unicode code point"},
    };
    for (const Special& special : specials) {
        // before runs from 0 to 40 and the plain bytes around the special one always total 40.
        // This puts the special byte at every offset of a run longer than several eight-byte
        // words, including past the last whole word.
        for (std::size_t before = 0; before <= 40; ++before) {
            SCOPED_TRACE(std::string(special.name) + " after " + std::to_string(before) + " bytes");
            const std::string plain_before(before, 'a');
            const std::string plain_after(40 - before, 'b');
            const std::string inner = plain_before + special.raw + plain_after;
            auto value = read_document<std::string>("\"" + inner + "\"");
            auto key = read_document<std::map<std::string, int>>("{\"" + inner + "\":1}");
            if (special.message.empty()) {
                const std::string expected = plain_before + special.text + plain_after;
                ASSERT_TRUE(value.has_value()) << value.error().to_string();
                EXPECT_EQ(*value, expected);
                ASSERT_TRUE(key.has_value()) << key.error().to_string();
                EXPECT_EQ(key->begin()->first, expected);
            } else {
                ASSERT_FALSE(value.has_value());
                EXPECT_EQ(value.error().message, special.message);
                // Columns count from 1 and the opening quote is column 1, so the special byte sits
                // at before + 2; for example, before = 0 puts it at column 2.
                EXPECT_EQ(value.error().column, before + 2);
                ASSERT_FALSE(key.has_value());
                EXPECT_EQ(key.error().message, special.message);
                // The key body starts with {" so the special byte is one column further along, at
                // before + 3.
                EXPECT_EQ(key.error().column, before + 3);
            }
        }
    }
}

TEST(JsonReaderStrings, EscapedKeysAreDecodedBeforeMatching) {
    auto r = read_document<std::map<std::string, int>>(R"({"\u0061b":1,"a\"":2})");
    ASSERT_TRUE(r.has_value()) << r.error().to_string();
    EXPECT_EQ(r->at("ab"), 1);
    EXPECT_EQ(r->at("a\""), 2);
}

// Only how the number is written picks its type. An unsigned integer that fits in 64 bits is
// unsigned_int, and a negative one down to -9223372036854775808 is signed_int. Anything beyond
// those ranges, negative zero, a fraction or an exponent is floating. For example,
// 18446744073709551615 is the last unsigned_int, and one more is floating.
TEST(JsonReaderNumbers, TypedByHowTheyAreWritten) {
    const struct {
        std::string body;
        JsonNumber::Type type;
    } cases[] = {
        {"0", JsonNumber::Type::unsigned_int},
        {"18446744073709551615", JsonNumber::Type::unsigned_int},
        {"18446744073709551616", JsonNumber::Type::floating},
        {"-1", JsonNumber::Type::signed_int},
        {"-9223372036854775808", JsonNumber::Type::signed_int},
        {"-9223372036854775809", JsonNumber::Type::floating},
        {"-0", JsonNumber::Type::floating},
        {"1.0", JsonNumber::Type::floating},
        {"1e3", JsonNumber::Type::floating},
        {"1E-3", JsonNumber::Type::floating},
    };
    for (const auto& c : cases) {
        JsonReader r(c.body);
        JsonNumber n;
        // peek is called before read_number, as in the other direct uses of the reader here.
        r.peek();
        ASSERT_TRUE(r.read_number(n)) << c.body;
        EXPECT_EQ(n.type, c.type) << c.body;
    }
}

// A range error names the integer and the target type and points past the last digit, as with 256
// for u8 at column 3. A number typed floating by how it is written is an invalid type for every
// integer target, even when it is integral, like 1e3 or -67.0.
TEST(JsonReaderNumbers, IntegerRangesPerTargetType) {
    const Case u8[] = {{"255", "ok"},
                       {"256", "invalid value: integer `256`, expected u8 at line 1 column 3"}};
    for (const auto& c : u8) EXPECT_EQ(outcome<std::uint8_t>(c.body), c.expected);
    const Case u16[] = {{"65535", "ok"},
                        {"65536", "invalid value: integer `65536`, expected u16 at line 1 column 5"},
                        {"-1", "invalid value: integer `-1`, expected u16 at line 1 column 2"}};
    for (const auto& c : u16) EXPECT_EQ(outcome<std::uint16_t>(c.body), c.expected);
    const Case u32[] = {
        {"4294967295", "ok"},
        {"4294967296", "invalid value: integer `4294967296`, expected u32 at line 1 column 10"}};
    for (const auto& c : u32) EXPECT_EQ(outcome<std::uint32_t>(c.body), c.expected);
    // 18446744073709551616 is read as floating and shown rounded to the nearest double,
    // 18446744073709552000.0. Containers are refused before their opening bracket is taken, so the
    // column is 0 for [1] and 1 for " {}" after its leading space.
    const Case u64[] = {
        {"0", "ok"},
        {"18446744073709551615", "ok"},
        {"18446744073709551616",
         "invalid type: floating point `18446744073709552000.0`, expected u64 at line 1 column 20"},
        {"-1", "invalid value: integer `-1`, expected u64 at line 1 column 2"},
        {"1.0", "invalid type: floating point `1.0`, expected u64 at line 1 column 3"},
        {"1e3", "invalid type: floating point `1000.0`, expected u64 at line 1 column 3"},
        {"-0", "invalid type: floating point `-0.0`, expected u64 at line 1 column 2"},
        {"\"2\"", "invalid type: string \"2\", expected u64 at line 1 column 3"},
        {"true", "invalid type: boolean `true`, expected u64 at line 1 column 4"},
        {"null", "invalid type: null, expected u64 at line 1 column 4"},
        {"[1]", "invalid type: sequence, expected u64 at line 1 column 0"},
        {" {}", "invalid type: map, expected u64 at line 1 column 1"},
    };
    for (const auto& c : u64) EXPECT_EQ(outcome<std::uint64_t>(c.body), c.expected) << c.body;
    const Case i32[] = {
        {"-2147483648", "ok"},
        {"2147483647", "ok"},
        {"2147483648", "invalid value: integer `2147483648`, expected i32 at line 1 column 10"},
        {"-2147483649", "invalid value: integer `-2147483649`, expected i32 at line 1 column 11"},
        {"-67.0", "invalid type: floating point `-67.0`, expected i32 at line 1 column 5"},
    };
    for (const auto& c : i32) EXPECT_EQ(outcome<std::int32_t>(c.body), c.expected) << c.body;
    // -9223372036854775809 lies below the signed range, so it is typed floating and reported as an
    // invalid type. 9223372036854775808 is an unsigned integer, so it is only an invalid value for
    // i64.
    const Case i64[] = {
        {"-9223372036854775808", "ok"},
        {"9223372036854775807", "ok"},
        {"9223372036854775808",
         "invalid value: integer `9223372036854775808`, expected i64 at line 1 column 19"},
        {"-9223372036854775809",
         "invalid type: floating point `-9223372036854776000.0`, expected i64 at line 1 column 20"},
    };
    for (const auto& c : i64) EXPECT_EQ(outcome<std::int64_t>(c.body), c.expected) << c.body;
}

// A double target takes integers of either sign as well as floats. 1e-400 underflows to 0.0 and is
// accepted, unlike 1e400, which is out of range.
TEST(JsonReaderNumbers, FloatsTakeEveryNumber) {
    const struct {
        std::string body;
        double value;
    } cases[] = {{"1", 1.0},     {"-5", -5.0},      {"1.5e2", 150.0},
                 {"0.1", 0.1},   {"1e-400", 0.0},   {"18446744073709551616", 18446744073709551616.0},
                 {"-0.0", -0.0}, {"2.5E+3", 2500.0}};
    for (const auto& c : cases) {
        auto r = read_document<double>(c.body);
        ASSERT_TRUE(r.has_value()) << c.body << ": " << r.error().to_string();
        EXPECT_EQ(*r, c.value) << c.body;
    }
    // Strings and booleans are still refused, with the column just past the token.
    EXPECT_EQ(outcome<double>("\"1\""), "invalid type: string \"1\", expected f64 at line 1 column 3");
    EXPECT_EQ(outcome<double>("false"), "invalid type: boolean `false`, expected f64 at line 1 column 5");
}

TEST(JsonReaderWords, FoundValuesAreNamedAsTheMessagesShowThem) {
    EXPECT_EQ(format_float_word(1.0), "1.0");
    EXPECT_EQ(format_float_word(1.5), "1.5");
    EXPECT_EQ(format_float_word(1000.0), "1000.0");
    EXPECT_EQ(format_float_word(1e20), "100000000000000000000.0");
    EXPECT_EQ(format_float_word(1e-7), "0.0000001");
    EXPECT_EQ(format_float_word(123.456), "123.456");
    EXPECT_EQ(format_float_word(-0.0), "-0.0");
    EXPECT_EQ(format_float_word(0.0), "0.0");
    EXPECT_EQ(describe_string("a\"b\\c\nd\x01"), "string \"a\\\"b\\\\c\\nd\\u{1}\"");
    EXPECT_EQ(outcome<bool>("\"a\\\"b\""),
              "invalid type: string \"a\\\"b\", expected a boolean at line 1 column 6");
}

// Reading whole allows 127 levels; opening the 128th [ is refused at column 128, the position of
// that bracket.
TEST(JsonReaderNesting, BudgetOf128LevelsForValuesReadWhole) {
    const std::string ok = std::string(127, '[') + std::string(127, ']');
    EXPECT_EQ(outcome<nlohmann::json>(ok), "ok");
    const std::string deep = std::string(128, '[') + std::string(128, ']');
    EXPECT_EQ(outcome<nlohmann::json>(deep), "recursion limit exceeded at line 1 column 128");
}

// Skipping is not held to the recursion budget, so 100000 levels nest under an unknown key, while
// reading the same body whole still stops at level 128.
TEST(JsonReaderNesting, HundredThousandBracketsWithoutOverflow) {
    const std::size_t n = 100000;
    const std::string closed = std::string(n, '[') + std::string(n, ']');
    const std::string open = std::string(n, '[');
    // objects wraps {"a": n times around a single 1 and closes every level, so it is valid and n
    // levels deep.
    const std::string objects = [&] {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) s += "{\"a\":";
        s += "1";
        s.append(n, '}');
        return s;
    }();
    // Read whole: refused at the budget.
    EXPECT_EQ(outcome<nlohmann::json>(closed), "recursion limit exceeded at line 1 column 128");
    // The vector's own bracket counts as a level, so the refusal still comes at column 128.
    EXPECT_EQ(outcome<std::vector<nlohmann::json>>(open), "recursion limit exceeded at line 1 column 128");
    // Skipped under an unknown key: read or refused by syntax only.
    for (const auto& [body, expected] : {
             std::pair{"{\"x\":" + closed + "}", std::string("ok")},
             std::pair{"{\"x\":" + objects + "}", std::string("ok")},
             std::pair{"{\"x\":" + open,
                       "EOF while parsing a list at line 1 column " + std::to_string(n + 5)},
         }) {
        JsonReader r(body);
        r.peek();
        r.take();
        bool first = true;
        // The single member under x must come back as an item; its value is then skipped rather
        // than read.
        ASSERT_EQ(r.next_member(first), JsonReader::Step::item);
        std::string_view key;
        const bool read = r.read_key(key) && r.read_colon() && r.skip_value();
        EXPECT_EQ(read ? "ok" : r.error().to_string(), expected);
    }
}

// Duplicate keys keep the last value, so a ends as {"k":0}, and the dump lists keys in sorted
// order. Each number keeps the kind its text gave it: 1 unsigned, -2 signed and 3.5 float.
TEST(JsonReaderAnyValue, ConvertsToNlohmannWithTypedNumbers) {
    auto r = read_document<nlohmann::json>(
        R"({"b":[1,-2,3.5,"x\u00e9",null,true,false],"a":{"k":18446744073709551615},"a":{"k":0}})");
    ASSERT_TRUE(r.has_value()) << r.error().to_string();
    EXPECT_EQ(r->dump(), R"({"a":{"k":0},"b":[1,-2,3.5,"xé",null,true,false]})");
    EXPECT_TRUE((*r)["b"][0].is_number_unsigned());
    EXPECT_TRUE((*r)["b"][1].is_number_integer());
    EXPECT_TRUE((*r)["b"][2].is_number_float());
}

// null maps to an empty optional. A non-string value is refused at the column just past it, 6 for
// the 1 in {"a":1}, while a list is refused at column 0, as for other containers.
TEST(JsonReaderMaps, ObjectOfOptionalTexts) {
    using StreamMap = std::map<std::string, std::optional<std::string>>;
    auto r = read_document<StreamMap>(R"({"high":"rtsps://x/1","low":null})");
    ASSERT_TRUE(r.has_value()) << r.error().to_string();
    EXPECT_EQ(r->at("high"), "rtsps://x/1");
    EXPECT_FALSE(r->at("low").has_value());
    EXPECT_EQ(outcome<StreamMap>("[]"), "invalid type: sequence, expected a map at line 1 column 0");
    EXPECT_EQ(outcome<StreamMap>(R"({"a":1})"),
              "invalid type: integer `1`, expected a string at line 1 column 6");
}

}  // namespace
}  // namespace quarn::api

#include "platform/unicode.hpp"

namespace quarn::api {
namespace {

// Strict UTF-8 in strings: accepted exactly when the Unicode library accepts the bytes
// (no overlong forms, no surrogates, nothing above U+10FFFF, no truncated sequences).
TEST(JsonReaderStrings, Utf8AcceptedExactlyWhenValid) {
    // Each first byte from 0x80 to 0xFF is combined with ten choices for each of the other three
    // bytes, giving 128000 strings. Each one is checked against platform::is_valid_utf8.
    const unsigned char probes[] = {0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xF5};
    for (int b0 = 0x80; b0 <= 0xFF; ++b0) {
        for (unsigned char b1 : probes) {
            for (unsigned char b2 : probes) {
                for (unsigned char b3 : probes) {
                    const std::string bytes = {static_cast<char>(b0), static_cast<char>(b1),
                                               static_cast<char>(b2), static_cast<char>(b3)};
                    const bool valid = platform::is_valid_utf8(bytes);
                    auto r = read_document<std::string>("\"" + bytes + "\"");
                    ASSERT_EQ(r.has_value(), valid)
                        << std::hex << b0 << ' ' << int(b1) << ' ' << int(b2) << ' ' << int(b3);
                    if (valid) {
                        EXPECT_EQ(*r, bytes);
                    } else {
                        // Every rejected sequence must carry the single message the reader uses
                        // for bad UTF-8.
                        EXPECT_TRUE(r.error().message == "invalid unicode code point")
                            << r.error().to_string();
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace quarn::api
