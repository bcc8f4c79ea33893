// run_command: the main task. One call runs exactly one command from the process arguments
// to its exit code: parse, output context, the commands that need no credentials, the
// --fields check, profile and connection settings, the API client, the command's body, and
// the one exit path that turns a failure into a kind, a message and an exit code.
#pragma once

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "api/client/error_kind.hpp"
#include "main/cli.hpp"
#include "main/exit_request.hpp"
#include "main/parse_cli.hpp"
#include "main/runtime.hpp"
#include "output/fields.hpp"
#include "output/output_context.hpp"

namespace quarn {

// A failed command as the exit path reports it: the JSON error object's kind and message;
// the process ends with the kind's exit code.
struct CommandError {
    ErrorKind kind;
    std::string message;
};

// What a command body returns: success, a failure to report, or a request to end with a code
// after the routine has written its own messages.
using CommandOutcome = std::expected<void, std::variant<CommandError, ExitRequest>>;

// What every command body is given.
struct CommandContext {
    const cli::Cli& cli;
    OutputContext output;
    Runtime& runtime;
    std::optional<FieldSelection> fields{};  // the checked --fields names, for the list commands
};

// Runs the command of argv (argv[0] is the program path) and gives the process exit code.
// Every message has been written when it returns.
int run_command(std::span<const std::string> argv, Runtime& runtime);

// Step 1: the exit code of a failed parse, after writing its text (help and version on
// standard output; everything else on standard error, usage errors followed by the JSON
// error object).
int report_parse_error(const cli::ParseError& error);

// The one exit path: nothing for success; the JSON error object for a CommandError; an
// ExitRequest's own code.
int finish(const CommandOutcome& outcome);

}  // namespace quarn
