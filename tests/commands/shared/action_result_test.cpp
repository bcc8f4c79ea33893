/*
 * emit_action_result writes the JSON from a writer callback to standard output, or the text
 * message to standard error, chosen by format, terminal and quiet, and reports a failed
 * standard-output write as an error.
 */
#include "commands/shared/action_result.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/output_capture.hpp"

namespace quarn::commands {
namespace {

TEST(ActionResult, ByModeAndQuiet) {
    const std::string json =
        "{\n  \"action\": \"block\",\n  \"mac\": \"aa:bb:cc:dd:ee:ff\",\n  \"status\": \"ok\"\n}\n";
    struct Case {
        OutputFormat format;
        bool terminal;
        bool quiet;
        std::string out;
        std::string err;
    };
    // JSON mode prints JSON even when quiet, Auto picks JSON only when standard output is not a
    // terminal, and quiet suppresses just the text message; the JSON is indented by two spaces and
    // ends with a newline.
    const Case cases[] = {
        {OutputFormat::Json, true, false, json, ""},
        {OutputFormat::Json, true, true, json, ""},
        {OutputFormat::Auto, false, true, json, ""},
        {OutputFormat::Text, false, false, "", "Blocked aa:bb:cc:dd:ee:ff\n"},
        {OutputFormat::Auto, true, false, "", "Blocked aa:bb:cc:dd:ee:ff\n"},
        {OutputFormat::Text, true, true, "", ""},
    };
    const auto write = [](JsonWriter& writer) { write_mac_action(writer, "block", "aa:bb:cc:dd:ee:ff"); };
    for (const auto& c : cases) {
        // A fresh capture for each case sets whether standard output looks like a terminal.
        testing::OutputCapture capture({.stdout_terminal = c.terminal});
        OutputContext context{.quiet = c.quiet, .format = c.format};
        ASSERT_TRUE(emit_action_result(context, write, "Blocked aa:bb:cc:dd:ee:ff"));
        EXPECT_EQ(capture.out(), c.out);
        EXPECT_EQ(capture.err(), c.err);
    }
}

TEST(ActionResult, FailedStandardOutputIsReported) {
    testing::OutputCapture capture({.fail_stdout = true});
    const auto write = [](JsonWriter& writer) { write_mac_action(writer, "block", "aa:bb:cc:dd:ee:ff"); };
    auto result = emit_action_result(OutputContext{.quiet = false, .format = OutputFormat::Json}, write, "m");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "failed to write to standard output");
}

}  // namespace
}  // namespace quarn::commands
