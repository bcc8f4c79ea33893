// The completion script of each shell, generated from the command tree so that it offers
// exactly the commands and options the parser accepts.
#pragma once

#include "cli/completions/completion_model.hpp"
#include "cli/value_types.hpp"

#include <string>
#include <vector>

namespace quarn::config::completions {

std::string bash_script(const std::vector<Node>& nodes);
std::string zsh_script(const std::vector<Node>& nodes);
std::string fish_script(const std::vector<Node>& nodes);
std::string elvish_script(const std::vector<Node>& nodes);
std::string powershell_script(const std::vector<Node>& nodes);

// The script of one shell for the given command table.
std::string completion_script(cli::Shell shell, cli::Table table);

}  // namespace quarn::config::completions
