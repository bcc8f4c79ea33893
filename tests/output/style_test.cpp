/*
 * Checks the styling helpers: each wrapper closes with its own reset, 39 after a colour and 0
 * after bold or dim, padding to a width is counted in terminal columns and placed inside the
 * sequences, and the marks and text helpers add sequences only when standard output is a terminal.
 */
#include "output/style.hpp"

#include <gtest/gtest.h>

#include "support/output_capture.hpp"

namespace quarn {
namespace {

// The final true in the styled call pads on the left, right-aligning "7" to three columns, and
// Style::Plain adds no sequences at all.
TEST(Style, WrappersAndPaddingInsideTheSequences) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {styled_red("x"), "\x1b[31mx\x1b[39m"},
        {styled_green("x"), "\x1b[32mx\x1b[39m"},
        {styled_yellow("x"), "\x1b[33mx\x1b[39m"},
        {styled_bold("x"), "\x1b[1mx\x1b[0m"},
        {styled_dim("x"), "\x1b[2mx\x1b[0m"},
        {styled_bold("Name", 19), "\x1b[1mName               \x1b[0m"},
        {styled_dim("\xC3\xA4", 3), "\x1b[2m\xC3\xA4  \x1b[0m"},
        {styled(Style::Green, "7", 3, true), "\x1b[32m  7\x1b[39m"},
        {styled(Style::Plain, "ab", 3), "ab "},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(Style, MarksAndTextsFollowTheTerminal) {
    {
        testing::OutputCapture capture({.stdout_terminal = true});
        EXPECT_EQ(check_mark(), "\x1b[32m\xE2\x9C\x94\x1b[39m");
        EXPECT_EQ(cross_mark(), "\x1b[31m\xE2\x9C\x98\x1b[39m");
        EXPECT_EQ(bold_text("h"), "\x1b[1mh\x1b[0m");
        EXPECT_EQ(dim_text("h"), "\x1b[2mh\x1b[0m");
    }
    {
        testing::OutputCapture capture({.stdout_terminal = false});
        EXPECT_EQ(check_mark(), "\xE2\x9C\x94");
        EXPECT_EQ(cross_mark(), "\xE2\x9C\x98");
        EXPECT_EQ(bold_text("h"), "h");
        EXPECT_EQ(dim_text("h"), "h");
    }
}

}  // namespace
}  // namespace quarn
