// The real binary's command line: which stream gets what, the JSON error object and the exit
// code of help, version and usage errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/run_process.hpp"
#include "support/scoped_env.hpp"

namespace quarn::testing {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Which JSON error object ends standard error for a case: none, or one whose error.kind is
// config_error or general_error.
enum class Json { None, ConfigError, GeneralError };

struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::optional<std::string>> env;
    int exit_code;
    std::string out;  // a part of standard output; empty: standard output must be empty
    std::string err;  // a part of standard error; empty: standard error must be empty
    Json json;        // the JSON error object that ends standard error
};

// Quotes each argument in the trace label, so empty arguments and arguments with spaces stay
// visible.
std::string describe(const Case& c) {
    std::string out = "quarn";
    for (const std::string& a : c.args) out += " '" + a + "'";
    return out;
}

// The last line of standard error, which is the JSON error object when there is one.
std::string last_line(const std::string& text) {
    // One trailing newline is dropped first, so text ending in "}\n" yields the object rather than
    // an empty string. Text with no newline comes back whole.
    std::string trimmed = text.ends_with('\n') ? text.substr(0, text.size() - 1) : text;
    auto newline = trimmed.rfind('\n');
    return newline == std::string::npos ? trimmed : trimmed.substr(newline + 1);
}

TEST(CliEndToEnd, ParseOutcomes) {
    // A bare or partial command prints usage to standard error with exit 2 and no JSON. Help and
    // version go to standard output with exit 0. A missing subcommand or argument ends with a
    // config_error object, while a bad value, a conflict or an unknown argument ends with a
    // general_error object. QUARN_ACCEPT_INVALID_CERTS is rejected by naming the flag to use
    // instead.
    const std::vector<Case> cases = {
        {{}, {}, 2, "", "Usage: quarn [OPTIONS] <COMMAND>", Json::None},
        {{}, {{"QUARN_HOST", "h"}}, 2, "", "Commands:", Json::None},
        {{"--help"}, {}, 0, "CLI for Quarn Network controller", "", Json::None},
        {{"help", "devices"}, {}, 0, "Usage: quarn devices [OPTIONS] <COMMAND>", "", Json::None},
        {{"clients", "list", "-h"}, {}, 0, "List all connected clients", "", Json::None},
        {{"--version"}, {}, 0, "quarn 0.4.0\n", "", Json::None},
        {{"clients"}, {}, 2, "", "Manage clients", Json::None},
        {{"protect", "cameras"}, {}, 2, "", "Usage: quarn protect cameras", Json::None},
        {{"--quiet"}, {}, 2, "", "requires a subcommand", Json::ConfigError},
        {{"clients", "--json"}, {}, 2, "", "requires a subcommand", Json::ConfigError},
        {{"clients", "show"}, {}, 2, "", "<MAC>", Json::ConfigError},
        {{"ports", "list", "--live"}, {}, 2, "", "<MAC>", Json::ConfigError},
        {{"completions"}, {}, 2, "", "<SHELL>", Json::ConfigError},
        {{"devices", "list", "--host", "h"}, {}, 2, "", "unexpected argument '--host'", Json::GeneralError},
        {{"devices", "--version"}, {}, 2, "", "unexpected argument '--version'", Json::GeneralError},
        {{"clients", "list", "--limit", "-1"}, {}, 2, "", "--limit", Json::GeneralError},
        {{"clients", "list", "--limit", "0x10"}, {}, 2, "", "invalid value '0x10'", Json::GeneralError},
        {{"clients", "list", "--limit", "1.5"}, {}, 2, "", "invalid value '1.5'", Json::GeneralError},
        {{"clients", "list", "--limit", "18446744073709551616"}, {}, 2, "", "too large", Json::GeneralError},
        {{"clients", "list", "--wired", "--wireless"}, {}, 2, "", "cannot be used with", Json::GeneralError},
        {{"clients", "list", "--wired=true"}, {}, 2, "", "unexpected value 'true'", Json::GeneralError},
        {{"devices", "bogus"}, {}, 2, "", "unrecognized subcommand 'bogus'", Json::GeneralError},
        {{"completions", "sh"}, {}, 2, "", "possible values", Json::GeneralError},
        {{"clients", "list"},
         {{"QUARN_ACCEPT_INVALID_CERTS", "1"}},
         2,
         "",
         "'--accept-invalid-certs'",
         Json::GeneralError},
        {{"clients", "show", "\xc3\x28"}, {}, 2, "", "invalid UTF-8", Json::GeneralError},
    };
    // One home folder is shared by every case; none of them writes a config.
    TempFolder home;
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c));
        ProcessResult result = run_quarn(c.args, home.path(), {.env = c.env});
        EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
        if (c.out.empty()) {
            EXPECT_EQ(result.out, "");
        } else {
            EXPECT_THAT(result.out, HasSubstr(c.out));
        }
        if (c.err.empty()) {
            EXPECT_EQ(result.err, "");
        } else {
            EXPECT_THAT(result.err, HasSubstr(c.err));
        }
        if (c.json == Json::None) {
            EXPECT_THAT(result.err, Not(HasSubstr("{\"error\"")));
            continue;
        }
        // The parser's message as is, then the object carrying the same complete text.
        std::string object = last_line(result.err);
        // The message is all of standard error before the object line, minus the newline that
        // separates them. The object's message must equal it byte for byte.
        std::string message = result.err.substr(0, result.err.size() - object.size() - 1);
        EXPECT_THAT(message, StartsWith("error: "));
        EXPECT_THAT(message, EndsWith("For more information, try '--help'.\n"));
        auto json = nlohmann::json::parse(object);
        EXPECT_EQ(json["error"]["kind"], c.json == Json::ConfigError ? "config_error" : "general_error");
        EXPECT_EQ(json["error"]["message"], message);
        // Parser errors carry no hint; only the --fields error below has one.
        EXPECT_FALSE(json["error"].contains("hint"));
    }
}

// Commands that parse go past the parse step: whatever they do next, it is no usage error.
TEST(CliEndToEnd, AcceptedCommandLinesAreNoUsageErrors) {
    // These lines cover accepted forms such as a "+5" limit, a comma-separated quality list and
    // global output options placed before or after the command.
    const std::vector<std::vector<std::string>> lines = {
        {"networks"},
        {"devices", "list", "--json", "--quiet", "--yes"},
        {"-o", "json", "devices", "list"},
        {"--output", "xml", "wan", "list"},
        {"clients", "list", "--limit", "+5"},
        {"protect", "rtsps", "create", "cam", "--quality", "high,low", "-q", "package"},
    };
    TempFolder home;
    for (const auto& args : lines) {
        SCOPED_TRACE(describe({args, {}, 0, "", "", Json::None}));
        // Empty stdin means any command that reads input meets end of input at once instead of
        // waiting.
        ProcessResult result = run_quarn(args, home.path(), {.stdin_text = ""});
        // 101 is the exit code of the internal-error report, so this rules out a crash as well as
        // a usage error.
        EXPECT_NE(result.exit_code, 101);
        EXPECT_THAT(result.err, Not(HasSubstr("Usage: quarn")));
        EXPECT_THAT(result.err, Not(HasSubstr("For more information")));
        EXPECT_EQ(result.out, "");
    }
}

// An unknown --fields name is reported before any configuration is read: no host guidance.
TEST(CliEndToEnd, UnknownFieldsBeforeConfiguration) {
    TempFolder home;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"clients", "list", "--fields", "bogus"},
             {"--quiet", "ports", "find", "x", "--fields", "port_idx,nope"},
         }) {
        SCOPED_TRACE(describe({args, {}, 0, "", "", Json::None}));
        ProcessResult result = run_quarn(args, home.path());
        EXPECT_EQ(result.exit_code, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_THAT(result.err, StartsWith("Error: unknown field in --fields: "));
        // The run fails on the field name alone, with no host guidance, even though no config or
        // QUARN_HOST exists here.
        EXPECT_THAT(result.err, Not(HasSubstr("host")));
        auto json = nlohmann::json::parse(last_line(result.err));
        EXPECT_EQ(json["error"]["kind"], "config_error");
        EXPECT_EQ(json["error"]["hint"], "run `quarn schema` to see output_fields for each command");
    }
}

// Checks the process helper itself: stdin is forwarded, the extra variable reaches the child, the
// two output streams stay separate and the exit code is kept.
TEST(RunProcess, PassesStdinEnvironmentAndExitCode) {
    ProcessResult result = run_process("/bin/sh", {"-c", "cat; echo \"$GREETING\" >&2; exit 7"},
                                       {.env = {{"GREETING", "hello"}}, .stdin_text = "piped input"});
    EXPECT_EQ(result.exit_code, 7);
    EXPECT_EQ(result.out, "piped input");
    EXPECT_EQ(result.err, "hello\n");
    ProcessResult killed = run_process("/bin/sh", {"-c", "kill -TERM $$"});
    EXPECT_EQ(killed.signal, SIGTERM);
    // A child killed by a signal reports that signal, with an exit code of 128 plus its number, in
    // the way shells report it.
    EXPECT_EQ(killed.exit_code, 128 + SIGTERM);
}

}  // namespace
}  // namespace quarn::testing
