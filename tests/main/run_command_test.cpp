/*
 * Checks how parse outcomes and command results become output and exit codes: report_parse_error
 * picks stream, JSON error object and code per parse error kind, finish maps a command result to
 * its code, and run_command drives a parse through both. Each case runs inside an OutputCapture.
 */
#include "main/run_command.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "main/runtime.hpp"
#include "support/output_capture.hpp"

namespace quarn {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST(RunCommand, ParseOutcomesChooseStreamObjectAndExitCode) {
    struct Case {
        cli::ParseErrorKind kind;
        int exit_code;
        bool on_stdout;
        const char* object;  // the JSON error object after the text on standard error, or none
    };
    using K = cli::ParseErrorKind;
    // Help and version go to standard output with code 0; the other kinds go to standard error
    // with code 2, all but BareGroupHelp followed by a JSON object whose message escapes the
    // quotes and line feed.
    for (const Case& c :
         {Case{K::HelpRequest, 0, true, nullptr}, Case{K::VersionRequest, 0, true, nullptr},
          Case{K::BareGroupHelp, 2, false, nullptr}, Case{K::MissingRequired, 2, false, "config_error"},
          Case{K::MissingSubcommand, 2, false, "config_error"}, Case{K::Other, 2, false, "general_error"}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        testing::OutputCapture capture;
        EXPECT_EQ(report_parse_error({c.kind, "text \"x\"\n"}), c.exit_code);
        EXPECT_EQ(capture.out(), c.on_stdout ? "text \"x\"\n" : "");
        std::string expected_err = c.on_stdout ? "" : "text \"x\"\n";
        if (c.object) {
            expected_err += std::string("{\"error\":{\"kind\":\"") + c.object +
                            "\",\"message\":\"text \\\"x\\\"\\n\"}}\n";
        }
        EXPECT_EQ(capture.err(), expected_err);
    }
}

TEST(RunCommand, HelpThatCannotBeWrittenIsAGeneralError) {
    testing::OutputCapture capture({.fail_stdout = true});
    // Help that cannot be written turns code 0 into 1 and adds a general_error object on standard
    // error.
    EXPECT_EQ(report_parse_error({cli::ParseErrorKind::HelpRequest, "help\n"}), 1);
    EXPECT_THAT(capture.err(), StartsWith("{\"error\":{\"kind\":\"general_error\""));
}

TEST(RunCommand, OneExitPath) {
    {
        testing::OutputCapture capture;
        EXPECT_EQ(finish({}), 0);
        EXPECT_EQ(capture.err(), "");
    }
    {
        testing::OutputCapture capture;
        // A command error prints its envelope on standard error only; NotFound maps to code 4.
        EXPECT_EQ(finish(std::unexpected(CommandError{ErrorKind::NotFound, "Not found: /x"})), 4);
        EXPECT_EQ(capture.err(), "{\"error\":{\"kind\":\"not_found\",\"message\":\"Not found: /x\"}}\n");
        EXPECT_EQ(capture.out(), "");
    }
    {
        testing::OutputCapture capture;
        // An ExitRequest sets the code and prints nothing.
        EXPECT_EQ(finish(std::unexpected(ExitRequest{3})), 3);
        EXPECT_EQ(capture.err(), "");
    }
}

TEST(RunCommand, RunsTheParseThroughTheTable) {
    Runtime runtime;
    testing::OutputCapture capture;
    std::vector<std::string> argv{"quarn", "clients", "show"};
    // clients show without its required MAC is a config_error with code 2, and the text names
    // <MAC>.
    EXPECT_EQ(run_command(argv, runtime), 2);
    EXPECT_THAT(capture.err(), HasSubstr("<MAC>"));
    EXPECT_THAT(capture.err(), HasSubstr("\"kind\":\"config_error\""));
    runtime.shutdown();
}

}  // namespace
}  // namespace quarn
