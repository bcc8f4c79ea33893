/*
 * Builds one clients run from the context's output mode, --yes flag and checked --fields value,
 * runs the clients body and converts its result into the common outcome.
 */
#include "main/dispatch_clients.hpp"

#include "commands/clients.hpp"
#include "main/command_outcome.hpp"

namespace quarn {

CommandOutcome dispatch_clients(const CommandContext& context, const cli::ClientsCommand& command, ApiClient& api) {
    commands::ClientsRun run{.api = api,
                             .output = context.output,
                             .yes = context.cli.yes,
                             .fields = context.fields,
                             .confirm = standard_confirm_io(),
                             .watch_cycles = std::nullopt};
    return command_outcome(commands::run_clients_command(command, run));
}

}  // namespace quarn
