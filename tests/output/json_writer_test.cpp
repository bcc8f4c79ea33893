/*
 * Checks the JSON text produced from nlohmann values: floats in shortest round-trip form with
 * non-finite values as null, scalars and strings escaped with invalid UTF-8 replaced, two-space
 * pretty nesting, empty containers kept on one line, and object keys in byte order. Most cases run
 * through both to_compact_json and to_pretty_json, or through format_json_float and
 * to_compact_json, so the entry points must agree wherever layout does not differ.
 */
#include "output/json_writer.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace quarn {
namespace {

// Whole numbers keep a trailing ".0". Plain notation runs from 0.00001 up to 1e15; below or above,
// the exponent form has no plus sign or leading zeros, as in 1e16 and 2.5e-7. -0.0 keeps its sign,
// and infinities and NaN become null.
TEST(JsonWriter, FloatsInShortestRoundTripForm) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {1.0, "1.0"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {3.14159, "3.14159"},
        {12.5, "12.5"},
        {100.0, "100.0"},
        {1e15, "1000000000000000.0"},
        {1e16, "1e16"},
        {1e20, "1e20"},
        {1.5e300, "1.5e300"},
        {123456789012345680.0, "1.2345678901234568e17"},
        {0.0001, "0.0001"},
        {0.00001, "0.00001"},
        {1e-6, "1e-6"},
        {1e-7, "1e-7"},
        {2.5e-7, "2.5e-7"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e308"},
        {std::numeric_limits<double>::infinity(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
        {std::nan(""), "null"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_json_float(c.value), c.text) << c.text;
        // A nlohmann value holding the same double must come out identically through
        // to_compact_json, so the float formatter and the document writer agree.
        EXPECT_EQ(to_compact_json(nlohmann::json(c.value)), c.text) << c.text;
    }
}

TEST(JsonWriter, ScalarsAndStrings) {
    struct Case {
        nlohmann::json value;
        const char* text;
    };
    const Case cases[] = {
        {nullptr, "null"},
        {true, "true"},
        {false, "false"},
        {-42, "-42"},
        {std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {"plain", "\"plain\""},
        {"quote \" backslash \\", "\"quote \\\" backslash \\\\\""},
        {"\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\""},
        {std::string("\x01\x1f\0", 3), "\"\\u0001\\u001f\\u0000\""},
        {"\x7f", "\"\x7f\""},
        {"K\xC3\xBC"
         "che \xE2\x9C\x94",
         "\"K\xC3\xBC"
         "che \xE2\x9C\x94\""},
        {"bad \xFF byte", "\"bad \xEF\xBF\xBD byte\""},
        {"cut \xE2\x9C", "\"cut \xEF\xBF\xBD\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(to_compact_json(c.value), c.text);
        EXPECT_EQ(to_pretty_json(c.value), c.text);
    }
}

// Keys pass through the same replacement as string values, so the malformed byte in the key comes
// out as the same replacement sequence.
TEST(JsonWriter, InvalidUtf8InKeysIsReplaced) {
    nlohmann::json value = nlohmann::json::object();
    value["k\xFF"] = 1;
    EXPECT_EQ(to_compact_json(value), "{\"k\xEF\xBF\xBD\":1}");
}

TEST(JsonWriter, PrettyFormNestsWithTwoSpaces) {
    nlohmann::json value =
        nlohmann::json::parse(R"({"b": [1, 2.0, {"x": null}], "a": {}, "c": [], "d": {"e": "f"}})");
    EXPECT_EQ(to_pretty_json(value),
              "{\n"
              "  \"a\": {},\n"
              "  \"b\": [\n"
              "    1,\n"
              "    2.0,\n"
              "    {\n"
              "      \"x\": null\n"
              "    }\n"
              "  ],\n"
              "  \"c\": [],\n"
              "  \"d\": {\n"
              "    \"e\": \"f\"\n"
              "  }\n"
              "}");
    // Compact form has no spaces after colons or commas, and keys come out in byte order whatever
    // order the source text lists them in.
    EXPECT_EQ(to_compact_json(value), R"({"a":{},"b":[1,2.0,{"x":null}],"c":[],"d":{"e":"f"}})");
}

TEST(JsonWriter, EmptyContainers) {
    EXPECT_EQ(to_pretty_json(nlohmann::json::array()), "[]");
    EXPECT_EQ(to_pretty_json(nlohmann::json::object()), "{}");
    EXPECT_EQ(to_pretty_json(nlohmann::json::array({nlohmann::json::array(), nlohmann::json::object()})),
              "[\n  [],\n  {}\n]");
}

// Byte order puts uppercase 'Z' before every lowercase letter, and a key whose first byte is 0x80
// or above after all ASCII keys.
TEST(JsonWriter, KeysSortedByByteValueWhateverTheInsertionOrder) {
    nlohmann::json value = nlohmann::json::object();
    value["status"] = "ok";
    value["action"] = "block";
    value["mac"] = "aa";
    value["Zeta"] = 1;
    value["\xC3\xA4"] = 2;  // non-ASCII sorts after ASCII
    EXPECT_EQ(to_compact_json(value),
              "{\"Zeta\":1,\"action\":\"block\",\"mac\":\"aa\",\"status\":\"ok\",\"\xC3\xA4\":2}");
}

}  // namespace
}  // namespace quarn
