// The commands that are about quarn itself rather than the controller's data: schema,
// capabilities, completions and config (init, check).
#pragma once

#include "cli/command_row.hpp"
#include "cli/value_types.hpp"

namespace quarn::commands {

struct CompletionsOptions {
    cli::Shell shell = cli::Shell::Bash;
    bool install = false;
};

cli::Table tool_rows();

}  // namespace quarn::commands
