// The path of names of a parsed command ("clients list", "protect rtsps create"), read off
// the command tree: the alternatives of Commands and of every group record are declared in
// the tree's order of subcommands.
#pragma once

#include <string>

#include "main/cli.hpp"

namespace quarn::cli {

// `networks` without a subcommand gives "networks".
std::string command_path(const Commands& command);

// The --fields value of the commands that take one, else none.
std::optional<std::string> fields_option(const Commands& command);

}  // namespace quarn::cli
