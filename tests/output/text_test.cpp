/*
 * Checks the text helpers: truncation by characters with an ellipsis, a dash for absent or empty
 * values, padding measured in terminal columns, and sanitising that removes escape sequences and
 * replaces control bytes and malformed UTF-8.
 */
#include "output/text.hpp"

#include <gtest/gtest.h>

namespace quarn {
namespace {

// The limit counts characters and the ellipsis takes one of them: "abcd" at 3 keeps two letters
// and the ellipsis, 1 gives only the ellipsis and 0 gives nothing. Text within the limit, like
// three wide characters at 3, is returned unchanged.
TEST(TruncateText, CutsAtCharactersWithAnEllipsis) {
    const std::string eighty(80, 'm');
    const std::string eighty_one(81, 'm');
    struct Case {
        std::string text;
        std::size_t n;
        std::string result;
    };
    const Case cases[] = {
        {"abc", 3, "abc"},
        {"abcd", 3, "ab\xE2\x80\xA6"},
        {"abcd", 1, "\xE2\x80\xA6"},
        {"abcd", 0, ""},
        {"", 0, ""},
        {"", 5, ""},
        {eighty, 80, eighty},
        {eighty_one, 80, std::string(79, 'm') + "\xE2\x80\xA6"},
        // Multi-byte characters count as one each and are never split.
        {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", 3, "\xC3\xA4\xC3\xB6\xE2\x80\xA6"},
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 3, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80x", 2, "\xF0\x9F\x98\x80\xE2\x80\xA6"},
    };
    for (const auto& c : cases) EXPECT_EQ(truncate_text(c.text, c.n), c.result) << c.text << " " << c.n;
}

// Only an absent or empty value becomes a dash; a single space counts as content and is kept.
TEST(OrDash, AbsentAndEmptyGiveDash) {
    EXPECT_EQ(or_dash(std::optional<std::string>{}), "-");
    EXPECT_EQ(or_dash(std::optional<std::string>{""}), "-");
    EXPECT_EQ(or_dash(std::optional<std::string>{" "}), " ");
    EXPECT_EQ(or_dash(std::optional<std::string>{"eth0"}), "eth0");
    EXPECT_EQ(or_dash(std::optional<std::string_view>{}), "-");
    EXPECT_EQ(or_dash(std::optional<std::string_view>{"x"}), "x");
}

// Width counts terminal columns, not bytes: two wide characters fill four columns, so a width of 5
// adds one space, and text wider than the width is returned uncut.
TEST(Padding, CountsTerminalColumns) {
    struct Case {
        const char* text;
        std::size_t width;
        const char* right;
        const char* left;
    };
    const Case cases[] = {
        {"ab", 4, "ab  ", "  ab"},
        {"abcdef", 4, "abcdef", "abcdef"},
        {"\xC3\xA4\xC3\xB6", 4, "\xC3\xA4\xC3\xB6  ", "  \xC3\xA4\xC3\xB6"},  // two narrow letters
        {"\xE6\x97\xA5\xE6\x9C\xAC", 5, "\xE6\x97\xA5\xE6\x9C\xAC ",
         " \xE6\x97\xA5\xE6\x9C\xAC"},  // two wide
        {"", 2, "  ", "  "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pad_right(c.text, c.width), c.right);
        EXPECT_EQ(pad_left(c.text, c.width), c.left);
    }
}

TEST(SanitizeText, RemovesEscapeSequencesAndReplacesControlCharacters) {
    struct Case {
        std::string text;
        std::string result;
    };
    const Case cases[] = {
        {"plain K\xC3\xBC"
         "che \xE6\x97\xA5",
         "plain K\xC3\xBC"
         "che \xE6\x97\xA5"},
        {"a\tb\nc\rd", "a b c d"},
        {"\x1b[31mred\x1b[0m", "red"},  // escape sequences go whole
        {"lab\x1b]0;title\a!", "lab!"},
        {std::string("nul\0x", 5), "nul\xEF\xBF\xBDx"},
        {"del\x7f", "del\xEF\xBF\xBD"},
        {"c1 \xC2\x9B"
         "2J!",
         "c1 !"},  // U+009B, the one-character CSI
        {"raw \x9b"
         "2J",
         "raw \xEF\xBF\xBD"
         "2J"},  // the same as a lone byte
        {"cut \xE2\x9C", "cut \xEF\xBF\xBD"},
        {"real \xEF\xBF\xBD stays", "real \xEF\xBF\xBD stays"},
        {"nbsp\xC2\xA0ok", "nbsp\xC2\xA0ok"},  // U+00A0 is no control
    };
    // Tabs, line feeds and carriage returns become single spaces rather than replacement
    // sequences, while a replacement sequence already in the input stays as it is.
    for (const auto& c : cases) EXPECT_EQ(sanitize_text(c.text), c.result);
}

}  // namespace
}  // namespace quarn
