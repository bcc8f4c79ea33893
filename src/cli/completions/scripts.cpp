/*
 * Builds the completion nodes from the table once, then hands them to the generator for the
 * requested shell.
 */
#include "cli/completions/scripts.hpp"

namespace quarn::config::completions {

std::string completion_script(cli::Shell shell, cli::Table table) {
    const std::vector<Node> nodes = completion_nodes(table);
    switch (shell) {
        case cli::Shell::Bash:
            return bash_script(nodes);
        case cli::Shell::Zsh:
            return zsh_script(nodes);
        case cli::Shell::Fish:
            return fish_script(nodes);
        case cli::Shell::Elvish:
            return elvish_script(nodes);
        case cli::Shell::PowerShell:
            return powershell_script(nodes);
    }
    // Reached only for a Shell value outside the listed cases, and gives an empty script.
    return {};
}

}  // namespace quarn::config::completions
