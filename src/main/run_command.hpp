// run_command: the main task. One call runs exactly one command from the process arguments
// to its exit code: parse against the command table, output context, the --fields check,
// for the commands that talk to the controller the profile, connection settings and API
// client, the row's handler, and the one exit path that turns a failure into a kind, a
// message and an exit code.
#pragma once

#include <span>
#include <string>

#include "cli/command_outcome.hpp"
#include "cli/parser.hpp"

namespace quarn {

class Runtime;  // main/runtime.hpp: only main builds one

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
