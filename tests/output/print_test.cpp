/*
 * Checks the printing functions against captured and real standard output: data goes to stdout and
 * status to stderr unless quiet, list envelopes keep their keys, failed writes become WriteError
 * messages, screen-control sequences appear only on a terminal, and short and long writes keep
 * their order. The last two tests swap the process's real descriptor 1 with dup and dup2 and
 * restore it before their result assertions, so a failed assertion does not leave standard output
 * redirected.
 */
#include "output/print.hpp"

#include <fcntl.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "output/json_writer.hpp"
#include "output/streams.hpp"
#include "support/output_capture.hpp"

namespace quarn {
namespace {

// print_data ends the text with a line feed, and print_status prints to standard error only when
// not quiet.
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

// Keys are written in byte order, so the three numbers read as limit 100, offset 0 and total 1
// after the items.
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

// The real standard output, closed by the reader of a pipe, with SIGPIPE ignored: a short text
// (through the stream's buffer) and a long one (written to the descriptor at once) both fail.
TEST(Print, ClosedPipeOnStandardOutputIsAWriteError) {
    // SIGPIPE is ignored so writing to a pipe without a reader fails with EPIPE instead of ending
    // the process, and stdout is flushed before the swap so earlier output does not go into the
    // pipe.
    for (const std::string& text : {std::string("lost"), std::string(100'000, 'x')}) {
        SCOPED_TRACE(text.size());
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        ::close(fds[0]);
        auto previous_handler = std::signal(SIGPIPE, SIG_IGN);
        std::fflush(stdout);
        int saved = ::dup(STDOUT_FILENO);
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[1]);
        auto result = print_data(text);
        // clearerr resets the error flag left on stdout by the failed write, so it does not stay
        // recorded on the stream for later tests.
        std::clearerr(stdout);
        ::dup2(saved, STDOUT_FILENO);
        ::close(saved);
        std::signal(SIGPIPE, previous_handler);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().message, "failed to write to standard output: Broken pipe (os error 32)");
    }
}

// Text written before a long one stays before it: the stream's buffer is emptied first.
TEST(Print, ShortAndLongTextsKeepTheirOrderOnARealDescriptor) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fflush(stdout);
    int saved = ::dup(STDOUT_FILENO);
    ::dup2(::fileno(file), STDOUT_FILENO);
    std::fputs("before ", stdout);  // left in the stream's buffer
    const std::string long_text(100'000, 'x');
    // write_stdout must first flush the "before " held in the stream's buffer, or the long text,
    // written straight to the descriptor, would land ahead of it in the file.
    auto long_written = write_stdout(long_text);
    auto short_written = write_stdout(" after");
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    ASSERT_TRUE(long_written);
    ASSERT_TRUE(short_written);
    // The 200000-byte buffer exceeds the 100013 bytes written, and it is cut to the count fread
    // returns.
    std::rewind(file);
    std::string read(200'000, '\0');
    read.resize(std::fread(read.data(), 1, read.size(), file));
    std::fclose(file);
    EXPECT_EQ(read, "before " + long_text + " after");
}

}  // namespace
}  // namespace quarn
