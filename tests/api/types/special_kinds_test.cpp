// Numbers sent as text or number, and the non-negative number kinds of the WAN records.
#include "api/types/special_kinds.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "api/types/read_outcome.hpp"

namespace quarn::api {
namespace {

using testing::outcome_as;

// One input body and the exact error text expected for it.
struct Case {
    std::string body;
    std::string expected;
};

// A StringOrNumber is a number sent either bare or as text. Null and the empty text give no value.
// Text that overflows becomes infinity ("1e999") and text that underflows becomes 0.0; compare the
// bare 1e400 in the Failures test, which is an error.
TEST(StringOrNumber, ReadsNumbersAndNumericTexts) {
    const struct {
        std::string body;
        std::optional<double> value;
    } cases[] = {
        {"null", std::nullopt}, {"\"\"", std::nullopt},
        {"12", 12.0},           {"12.5", 12.5},
        {"-3", -3.0},           {"1e3", 1000.0},
        {"\"12\"", 12.0},       {"\"12.5\"", 12.5},
        {"\"+7\"", 7.0},        {"\".5\"", 0.5},
        {"\"5.\"", 5.0},        {"\"1E3\"", 1000.0},
        {"\"-2e-1\"", -0.2},    {"\"1e999\"", std::numeric_limits<double>::infinity()},
        {"\"1e-999\"", 0.0},
    };
    // read_document_as yields the decoded optional itself; its value is compared against the
    // expected optional.
    for (const auto& c : cases) {
        auto r = read_document_as<StringOrNumber>(c.body);
        ASSERT_TRUE(r.has_value()) << c.body << ": " << r.error().to_string();
        EXPECT_EQ(*r, c.value) << c.body;
    }
    // Named infinities are accepted inside text, with or without a sign.
    EXPECT_EQ(*read_document_as<StringOrNumber>("\"inf\""), std::numeric_limits<double>::infinity());
    EXPECT_EQ(*read_document_as<StringOrNumber>("\"-Infinity\""), -std::numeric_limits<double>::infinity());
    // NaN is checked with isnan because NaN never compares equal to itself.
    EXPECT_TRUE(std::isnan(**read_document_as<StringOrNumber>("\"NaN\"")));
}

// In each error the column is the position where reading stopped. For text that is not a number,
// this is the closing quote, so " 12.5" with its leading space reports column 7. Booleans, arrays
// and objects match neither form. Malformed JSON reports the parser's own error.
TEST(StringOrNumber, Failures) {
    const Case cases[] = {
        {"\" 12.5\"", "invalid float literal at line 1 column 7"},
        {"\"12,5\"", "invalid float literal at line 1 column 6"},
        {"\"12 W\"", "invalid float literal at line 1 column 6"},
        {"\"abc\"", "invalid float literal at line 1 column 5"},
        {"\".\"", "invalid float literal at line 1 column 3"},
        {"\"1e\"", "invalid float literal at line 1 column 4"},
        {"\"infinit\"", "invalid float literal at line 1 column 9"},
        {"true", "data did not match any variant of untagged enum StringOrNumber at line 1 column 4"},
        {"[]", "data did not match any variant of untagged enum StringOrNumber at line 1 column 2"},
        {"{\"a\":[1]}", "data did not match any variant of untagged enum StringOrNumber at line 1 column 9"},
        {"[1,]", "trailing comma at line 1 column 4"},
        {std::string(128, '[') + std::string(128, ']'), "recursion limit exceeded at line 1 column 128"},
        {"nope", "expected ident at line 1 column 2"},
        {"nul", "EOF while parsing a value at line 1 column 3"},
        {"", "EOF while parsing a value at line 1 column 0"},
        {"1e400", "number out of range at line 1 column 5"},
    };
    // outcome_as yields the error text, so each case compares one whole message.
    for (const auto& c : cases) EXPECT_EQ(outcome_as<StringOrNumber>(c.body), c.expected) << c.body;
}

// Negative numbers are read as "no reading", while zero is kept. Unlike StringOrNumber, this kind
// does not accept numeric text.
TEST(NonNegativeF64, NegativeGivesNone) {
    EXPECT_EQ(*read_document_as<NonNegativeF64>("-1"), std::nullopt);
    EXPECT_EQ(*read_document_as<NonNegativeF64>("-0.5"), std::nullopt);
    EXPECT_EQ(*read_document_as<NonNegativeF64>("0"), 0.0);
    EXPECT_EQ(*read_document_as<NonNegativeF64>("12.5"), 12.5);
    EXPECT_EQ(*read_document_as<NonNegativeF64>("null"), std::nullopt);
    EXPECT_EQ(outcome_as<NonNegativeF64>("\"1\""),
              "invalid type: string \"1\", expected f64 at line 1 column 3");
}

// The value is read as a signed 64-bit integer first. Numbers up to 9223372036854775807 pass and
// negatives become empty. One more than that maximum, any fraction, text, and even "-0" (read as
// the float -0.0) are errors.
TEST(NonNegativeU64, SignedRangeAndNegativeGivesNone) {
    EXPECT_EQ(*read_document_as<NonNegativeU64>("-1"), std::nullopt);
    EXPECT_EQ(*read_document_as<NonNegativeU64>("1000"), 1000u);
    EXPECT_EQ(*read_document_as<NonNegativeU64>("9223372036854775807"), 9223372036854775807u);
    const Case cases[] = {
        {"9223372036854775808",
         "invalid value: integer `9223372036854775808`, expected i64 at line 1 column 19"},
        {"1000.5", "invalid type: floating point `1000.5`, expected i64 at line 1 column 6"},
        {"\"1000\"", "invalid type: string \"1000\", expected i64 at line 1 column 6"},
        {"-0", "invalid type: floating point `-0.0`, expected i64 at line 1 column 2"},
        {"[]", "invalid type: sequence, expected i64 at line 1 column 0"},
    };
    for (const auto& c : cases) EXPECT_EQ(outcome_as<NonNegativeU64>(c.body), c.expected) << c.body;
}

}  // namespace
}  // namespace quarn::api
