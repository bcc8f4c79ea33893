#include "output/print.hpp"

#include <fcntl.h>
#include <unistd.h>
#include <csignal>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "output/json_writer.hpp"
#include "support/output_capture.hpp"

namespace quarn {
namespace {

TEST(Print, StreamsAndQuiet) {
    for (bool quiet : {false, true}) {
        testing::OutputCapture capture;
        OutputContext context{.quiet = quiet, .format = OutputFormat::Text};
        ASSERT_TRUE(print_data(context, "table"));
        print_status(context, "\n3 devices");
        EXPECT_EQ(capture.out(), "table\n");
        EXPECT_EQ(capture.err(), quiet ? "" : "\n3 devices\n");
    }
}

TEST(Print, ListEnvelopeKeepsItsKeysAroundSelectedRows) {
    nlohmann::json items = nlohmann::json::array({nlohmann::json::object()});
    EXPECT_EQ(to_pretty_json(list_envelope(items, 100, 0, 1)),
              "{\n  \"items\": [\n    {}\n  ],\n  \"limit\": 100,\n  \"offset\": 0,\n  \"total\": 1\n}");
}

TEST(Print, FailedStandardOutputIsReported) {
    testing::OutputCapture capture({.fail_stdout = true});
    auto result = print_data("x");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "failed to write to standard output");
    EXPECT_FALSE(print_json_document([](JsonWriter& json) {
        json.begin_array();
        json.end_array();
    }));
}

TEST(Print, WatchScreenControlOnlyOnATerminal) {
    for (bool terminal : {false, true}) {
        testing::OutputCapture capture({.stdout_terminal = terminal});
        ASSERT_TRUE(watch_enter_screen());
        ASSERT_TRUE(watch_clear_screen());
        ASSERT_TRUE(watch_leave_screen());
        EXPECT_EQ(capture.out(), terminal ? "\x1b[?1049h\x1b[1;1H\x1b[2J\x1b[?1049l" : "");
    }
}

// The real standard output, closed by the reader of a pipe, with SIGPIPE ignored.
TEST(Print, ClosedPipeOnStandardOutputIsAWriteError) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    auto previous_handler = std::signal(SIGPIPE, SIG_IGN);
    std::fflush(stdout);
    int saved = ::dup(STDOUT_FILENO);
    ::dup2(fds[1], STDOUT_FILENO);
    ::close(fds[1]);
    auto result = print_data("lost");
    std::clearerr(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    std::signal(SIGPIPE, previous_handler);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "failed to write to standard output: Broken pipe (os error 32)");
}

}  // namespace
}  // namespace quarn
