/*
 * run_watch_loop calls refresh once per cycle and sleep between cycles; on a terminal it writes a
 * heading to standard error each cycle, enters the alternate screen once and clears it before each
 * refresh. A returned string is printed as an error with "Error: " and its escape sequence
 * removed, without making the run fail, while a failed write ends the loop with an error.
 */
#include "commands/shared/watch_loop.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "support/output_capture.hpp"

namespace quarn {
namespace {

using testing::CaptureOptions;
using testing::OutputCapture;

TEST(WatchHeading, NamesIntervalAndCommand) {
    EXPECT_EQ(watch_heading(5, "devices list"), "Every 5s | devices list (press Ctrl+C to exit)\n\n");
    EXPECT_EQ(watch_heading(0, "clients list"), "Every 0s | clients list (press Ctrl+C to exit)\n\n");
}

struct LoopRun {
    std::vector<std::chrono::seconds> pauses;
    int refreshes = 0;
};

// The lambdas hold run by reference, so run must outlive the loop; sleep records each pause
// instead of waiting.
WatchLoop two_cycles(LoopRun& run, std::uint64_t seconds) {
    WatchLoop loop;
    loop.seconds = seconds;
    loop.what = "devices list";
    loop.max_cycles = 2;
    loop.sleep = [&run](std::chrono::seconds pause) { run.pauses.push_back(pause); };
    loop.refresh = [&run]() -> RefreshResult {
        ++run.refreshes;
        if (run.refreshes == 1) {
            if (auto written = write_stdout("table 1\n"); !written) return std::unexpected(written.error());
            return std::nullopt;
        }
        // The embedded clear-screen sequence is expected to be stripped from the printed error.
        return std::optional<std::string>(
            "HTTP error: refused\x1b[2J\n  Hint: Check that the host is reachable");
    };
    return loop;
}

TEST(WatchLoop, TerminalGetsScreenControlAndErrorsDoNotStopTheLoop) {
    LoopRun run;
    OutputCapture capture(CaptureOptions{.stdout_terminal = true});
    ASSERT_TRUE(run_watch_loop(two_cycles(run, 3)).has_value());
    EXPECT_EQ(run.refreshes, 2);
    // Two cycles give a single pause: none follows the last refresh.
    EXPECT_EQ(run.pauses, std::vector<std::chrono::seconds>{std::chrono::seconds(3)});
    EXPECT_EQ(capture.out(), "\x1b[?1049h\x1b[1;1H\x1b[2Jtable 1\n\x1b[1;1H\x1b[2J");
    const std::string heading = "Every 3s | devices list (press Ctrl+C to exit)\n\n";
    EXPECT_EQ(capture.err(),
              heading + heading + "Error: HTTP error: refused\n  Hint: Check that the host is reachable\n");
}

TEST(WatchLoop, PipedOutputIsThePlainSequenceOfRefreshes) {
    LoopRun run;
    OutputCapture capture;
    ASSERT_TRUE(run_watch_loop(two_cycles(run, 0)).has_value());
    // Without a terminal no screen-control codes are written, only what refresh printed.
    EXPECT_EQ(capture.out(), "table 1\n");
    // A zero interval is still passed to sleep.
    EXPECT_EQ(run.pauses, std::vector<std::chrono::seconds>{std::chrono::seconds(0)});
}

TEST(WatchLoop, FailedWriteEndsTheLoop) {
    LoopRun run;
    OutputCapture capture(CaptureOptions{.stdout_terminal = true, .fail_stdout = true});
    auto result = run_watch_loop(two_cycles(run, 1));
    ASSERT_FALSE(result.has_value());
    // No refresh runs: on a terminal the first screen-control write already fails.
    EXPECT_EQ(run.refreshes, 0);
}

}  // namespace
}  // namespace quarn
