/*
 * Prints the completion script for a shell, or installs it when asked. During installation, any
 * progress messages are written to standard error before the result is checked, so they appear
 * even when installation fails.
 */
#include "commands/completions.hpp"

#include "config/completions/install.hpp"
#include "config/completions/scripts.hpp"

#include <sstream>

namespace quarn::commands {

std::expected<void, std::variant<WriteError, ExitRequest>> run_completions(cli::Shell shell, bool install) {
    if (!install) {
        if (auto written = write_stdout(config::completions::completion_script(shell)); !written) {
            return std::unexpected(written.error());
        }
        return {};
    }
    std::ostringstream messages;
    auto installed = config::completions::install_completions(shell, messages);
    write_stderr(messages.str());
    if (!installed) return std::unexpected(installed.error());
    return {};
}

}  // namespace quarn::commands
