// The program's command table: the root row, every command group's rows and the full-screen
// dashboard's row, in the order help and the schema list them.
#pragma once

#include "cli/command_row.hpp"

namespace quarn {

cli::Table command_table();

}  // namespace quarn
