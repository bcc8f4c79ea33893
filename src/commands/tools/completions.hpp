// `completions SHELL [--install]`: prints the shell's completion script, or installs it.
#pragma once

#include "base/exit_request.hpp"
#include "cli/command_row.hpp"
#include "cli/value_types.hpp"
#include "output/streams.hpp"

#include <expected>
#include <variant>

namespace quarn::commands {

// The script of `table` on standard output (output format and quiet do not apply), or with
// `install` the script written to the shell's place and reported on standard error. A failed
// install has written its message and asks for exit code 1; a failed write to standard output
// is a WriteError for the main task to report.
[[nodiscard]] std::expected<void, std::variant<WriteError, ExitRequest>> run_completions(cli::Shell shell,
                                                                                         bool install,
                                                                                         cli::Table table);

}  // namespace quarn::commands
