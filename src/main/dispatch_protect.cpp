/*
 * Runs the Protect group with a run record that carries, besides output and --yes, the host,
 * username, password and certificate setting from the resolved connection settings rather than
 * from the context.
 */
#include "main/dispatch_protect.hpp"

#include "commands/protect.hpp"
#include "main/command_outcome.hpp"

namespace quarn {

CommandOutcome dispatch_protect(const CommandContext& context, const cli::ProtectCommand& command,
                                const ApiClient& api, const config::ConnectionSettings& settings) {
    commands::ProtectRun run{.api = api,
                             .output = context.output,
                             .yes = context.cli.yes,
                             .credentials = {settings.host, settings.username, settings.password,
                                             settings.accept_invalid_certs}};
    return command_outcome(commands::run_protect_command(command, run));
}

}  // namespace quarn
