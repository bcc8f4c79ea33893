/*
 * Either writes the completion script for the shell to standard output, or installs it and passes
 * the installer's messages to standard error.
 */
#include "commands/tools/completions.hpp"

#include "base/try.hpp"
#include "cli/completions/install.hpp"
#include "cli/completions/scripts.hpp"

#include <sstream>

namespace quarn::commands {

std::expected<void, std::variant<WriteError, ExitRequest>> run_completions(cli::Shell shell, bool install,
                                                                           cli::Table table) {
    if (!install) {
        QUARN_TRY_VOID(write_stdout(config::completions::completion_script(shell, table)));
        return {};
    }
    std::ostringstream messages;
    auto installed = config::completions::install_completions(shell, table, messages);
    // The messages are written before the install result is checked, so a failure's explanation is
    // already shown when its error goes back to the caller.
    write_stderr(messages.str());
    QUARN_TRY_VOID(std::move(installed));
    return {};
}

}  // namespace quarn::commands
