#include "platform/unicode.hpp"

#include <gtest/gtest.h>

namespace quarn::platform {
namespace {

TEST(Unicode, Utf8Validity) {
    EXPECT_TRUE(is_valid_utf8("plain"));
    EXPECT_TRUE(
        is_valid_utf8("K\xC3\xBC"
                      "che"));
    EXPECT_FALSE(is_valid_utf8("\xFF"));
    EXPECT_FALSE(is_valid_utf8("\xED\xA0\x80"));  // an encoded surrogate
}

TEST(Unicode, LowerCaseIsFullMapping) {
    EXPECT_EQ(to_lower("AA:BB"), "aa:bb");
    EXPECT_EQ(to_lower("\xC3\x84"), "\xC3\xA4");   // Ä -> ä
    EXPECT_EQ(to_lower("\xC4\xB0"), "i\xCC\x87");  // İ -> i + combining dot
}

TEST(Unicode, DisplayWidthCountsColumns) {
    struct Case {
        const char* text;
        std::size_t width;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xC3\xA4", 1},
        {"\xE6\x97\xA5\xE6\x9C\xAC", 4},
        {"\xE2\x9C\x94", 1},
        // ASCII: every printable character one column, controls none, also between wider text.
        {" ~", 2},
        {"a\tb", 2},
        {"a\x01z\x1F", 2},
        {"\x7F", 0},
        {"x\x7Fy", 2},
        {"\xC3\xA4\tx\xE6\x97\xA5y\n", 5},
        // Invalid UTF-8: each stray byte one column (the replacement character), ASCII after it counted.
        {"a\xFF"
         "b",
         3},
        {"\xE6\x97", 1},
        {"\xE6\x97z", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(display_width(c.text), c.width) << c.text;
}

}  // namespace
}  // namespace quarn::platform

namespace quarn::platform {
namespace {

TEST(Unicode, TrimWhiteSpaceAtBothEnds) {
    struct Case {
        const char* text;
        const char* trimmed;
    };
    const Case cases[] = {
        {"", ""},
        {"  ", ""},
        {" y \n", "y"},
        {"\t a b \r\n", "a b"},
        {"\xC2\xA0x\xE3\x80\x80", "x"},      // no-break space, ideographic space
        {"\xE2\x80\x8Bx", "\xE2\x80\x8Bx"},  // zero-width space is no white space
        {"x \xFF", "x \xFF"},
    };
    for (const auto& c : cases) EXPECT_EQ(trim_white_space(c.text), c.trimmed) << c.text;
}

}  // namespace
}  // namespace quarn::platform
