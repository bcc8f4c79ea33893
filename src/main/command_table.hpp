// Builds the command table declared in command_table.cpp; use command_tree() instead.
#pragma once

#include "main/command_tree.hpp"

namespace quarn::cli {

CommandNode build_command_table();

}  // namespace quarn::cli
