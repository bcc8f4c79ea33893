/*
 * Checks the yes/no helpers: confirm_or_abort and require_confirmation pass on --yes, ask on a
 * terminal, or refuse with a confirmation_required envelope; prompt_confirmation writes an
 * optional detail and the question and reads one answer line; ask_yes_no prompts on standard
 * error. The last argument of confirm_or_abort carries the terminal flag and the input and prompt
 * streams, so answers are fed through string streams.
 */
#include "output/confirm.hpp"

#include <sstream>

#include <gtest/gtest.h>

#include "support/output_capture.hpp"

namespace quarn {
namespace {

// Printed when input is not a terminal and --yes was not given; it names the action and adds a
// hint.
const std::string needs_yes =
    R"({"error":{"hint":"Re-run with --yes to confirm.","kind":"confirmation_required","message":"Destructive action 'block' requires confirmation."}})"
    "\n";
// Printed when the answer is not yes or the read fails.
const std::string declined =
    R"({"error":{"kind":"confirmation_required","message":"Aborted: confirmation declined."}})"
    "\n";

TEST(Confirm, AnswersOnATerminal) {
    struct Case {
        std::string input;
        bool confirmed;
    };
    // Only y or yes count, in any case, with surrounding blanks or a carriage return trimmed;
    // empty input or a first line of anything else declines.
    const Case cases[] = {
        {"y\n", true},   {"yes\n", true},   {"  Y  \n", true},
        {"YES\n", true}, {"Yes\r\n", true}, {"y", true},  // the last line of input without its line feed
        {"ye\n", false}, {"yep\n", false},  {"n\n", false},
        {"\n", false},   {"", false},       {"no\nyes\n", false},  // only one line is read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        testing::OutputCapture capture;
        std::istringstream in(c.input);
        std::ostringstream err;
        auto result = confirm_or_abort(false, "block", "Block client aa:bb?", {true, &in, &err});
        // The question always gets " (y/N): " and a line feed, whatever the answer.
        EXPECT_EQ(err.str(), "Block client aa:bb? (y/N): \n");
        EXPECT_EQ(capture.out(), "");
        if (c.confirmed) {
            EXPECT_TRUE(result);
            EXPECT_EQ(capture.err(), "");
        } else {
            ASSERT_FALSE(result);
            // A decline ends with code 2, the same code as a refusal without --yes.
            EXPECT_EQ(result.error().code, 2);
            EXPECT_EQ(capture.err(), declined);
        }
    }
}

TEST(Confirm, YesFlagNeitherAsksNorReads) {
    for (bool terminal : {false, true}) {
        testing::OutputCapture capture;
        std::istringstream in("n\n");
        std::ostringstream err;
        EXPECT_TRUE(confirm_or_abort(true, "block", "Block?", {terminal, &in, &err}));
        EXPECT_TRUE(require_confirmation(true, "block", {terminal, &in, &err}));
        EXPECT_EQ(err.str(), "");
        // The input stays at position 0, so nothing was consumed.
        EXPECT_EQ(in.tellg(), 0);
        EXPECT_EQ(capture.err(), "");
    }
}

TEST(Confirm, NoTerminalWithoutYesIsRefusedUnread) {
    testing::OutputCapture capture;
    std::istringstream in("y\n");  // a redirected input never answers a question
    std::ostringstream err;
    auto result = confirm_or_abort(false, "block", "Block?", {false, &in, &err});
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code, 2);
    // The question is not written and the input stays at position 0, though it holds y.
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(in.tellg(), 0);
    EXPECT_EQ(capture.err(), needs_yes);
    EXPECT_EQ(capture.out(), "");
}

TEST(Confirm, PromptWithDetailLine) {
    std::istringstream in("y\n");
    std::ostringstream err;
    auto result = prompt_confirmation(in, err, "Power-cycle this port?", "Port 3 on sw (aa)\n  attached: x");
    ASSERT_TRUE(result);
    EXPECT_TRUE(*result);
    // Detail lines come first, then the question on its own line.
    EXPECT_EQ(err.str(), "Port 3 on sw (aa)\n  attached: x\nPower-cycle this port? (y/N): \n");
}

TEST(Confirm, FailedReadOrWriteIsAnErrorAndDeclinesInConfirmOrAbort) {
    {
        std::istringstream in("y\n");
        in.setstate(std::ios::badbit);
        std::ostringstream err;
        // A failed read is an error result, not an answer.
        EXPECT_FALSE(prompt_confirmation(in, err, "Q?"));
    }
    {
        std::istringstream in("y\n");
        std::ostringstream err;
        err.setstate(std::ios::badbit);
        EXPECT_FALSE(prompt_confirmation(in, err, "Q?"));
        EXPECT_EQ(in.tellg(), 0);  // nothing read after the failed question
    }
    {
        testing::OutputCapture capture;
        std::istringstream in("y\n");
        in.setstate(std::ios::badbit);
        std::ostringstream err;
        // Here the same failed read counts as a decline and prints the declined envelope.
        auto result = confirm_or_abort(false, "kick", "Disconnect client x?", {true, &in, &err});
        ASSERT_FALSE(result);
        EXPECT_EQ(capture.err(), declined);
    }
}

TEST(Confirm, DeclinedObject) {
    testing::OutputCapture capture;
    EXPECT_EQ(confirmation_declined().code, 2);
    EXPECT_EQ(capture.err(), declined);
}

TEST(Confirm, AskYesNo) {
    struct Case {
        std::string input;
        bool answer;
    };
    const Case cases[] = {{"y\n", true}, {" YES \n", true}, {"n\n", false}, {"", false}, {"trust\n", false}};
    for (const auto& c : cases) {
        testing::OutputCapture capture;
        std::istringstream in(c.input);
        EXPECT_EQ(ask_yes_no(in, "  Trust this controller anyway? [y/N]: "), c.answer) << c.input;
        EXPECT_EQ(capture.err(), "  Trust this controller anyway? [y/N]: ");  // no line feed added
        EXPECT_EQ(capture.out(), "");
    }
    testing::OutputCapture capture;
    std::istringstream broken("y\n");
    broken.setstate(std::ios::badbit);
    // A failed read answers no.
    EXPECT_FALSE(ask_yes_no(broken, "Q? "));
}

}  // namespace
}  // namespace quarn
