/*
 * Checks that the capabilities command picks JSON or plain text from the output mode and the
 * stdout terminal flag, and that a failed write to stdout gives a false result.
 */
#include "commands/tools/capabilities.hpp"

#include "support/output_capture.hpp"

#include <gtest/gtest.h>

namespace quarn::commands {
namespace {

using quarn::testing::CaptureOptions;
using quarn::testing::OutputCapture;

const char* const kJson = R"({
  "applications": [
    "network",
    "protect"
  ],
  "resources": [
    "clients",
    "devices",
    "networks",
    "ports",
    "events",
    "cameras",
    "rtsps"
  ],
  "structured_output": true
}
)";

const char* const kText =
    "Applications: Network, Protect\n"
    "Resources: clients, devices, networks, ports, events, cameras, RTSPS\n";

TEST(Capabilities, FormChosenByOutputMode) {
    struct Case {
        const char* name;
        OutputFormat format;
        bool terminal;
        bool quiet;
        const char* expected;
    };
    // Auto follows the terminal flag, giving text on a terminal and JSON when piped; an explicit
    // format wins over both the terminal and quiet flags, and stderr always stays empty.
    const Case cases[] = {
        {"auto on a terminal", OutputFormat::Auto, true, false, kText},
        {"auto piped", OutputFormat::Auto, false, false, kJson},
        {"json on a terminal, quiet", OutputFormat::Json, true, true, kJson},
        {"text piped", OutputFormat::Text, false, true, kText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture is built inside the loop, so each case starts from empty buffers with its
        // own terminal flag.
        OutputCapture capture(CaptureOptions{.stdout_terminal = c.terminal});
        EXPECT_TRUE(run_capabilities(OutputContext{c.quiet, c.format}));
        EXPECT_EQ(capture.out(), c.expected);
        EXPECT_EQ(capture.err(), "");
    }
}

TEST(Capabilities, ClosedStdoutIsAWriteError) {
    OutputCapture capture(CaptureOptions{.fail_stdout = true});
    EXPECT_FALSE(run_capabilities(OutputContext{false, OutputFormat::Json}));
}

}  // namespace
}  // namespace quarn::commands
