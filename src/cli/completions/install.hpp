// `completions SHELL --install`: writes the shell's completion script where that shell picks
// up completions for the current user, and says where it went on the given stream.
#pragma once

#include "base/exit_request.hpp"
#include "cli/command_row.hpp"
#include "cli/value_types.hpp"

#include <expected>
#include <filesystem>
#include <iosfwd>

namespace quarn::config::completions {

// The folder the script of `shell` is installed into: bash under the XDG data folder, fish
// under the config folder, zsh under ~/.zsh; "." when that folder is unknown. Empty for
// shells that have no install place (elvish, powershell).
std::filesystem::path install_folder(cli::Shell shell);

// The script's file name in that folder ("quarn", "quarn.fish", "_quarn").
std::filesystem::path install_file_name(cli::Shell shell);

// Every message goes to `err`; a failure asks for exit code 1.
std::expected<void, ExitRequest> install_completions(cli::Shell shell, cli::Table table, std::ostream& err);

}  // namespace quarn::config::completions
