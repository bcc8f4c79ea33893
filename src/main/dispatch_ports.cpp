#include "main/dispatch_ports.hpp"

#include "commands/ports.hpp"
#include "main/command_outcome.hpp"

namespace quarn {

CommandOutcome dispatch_ports(const CommandContext& context, const cli::PortsCommand& command, const ApiClient& api) {
    // `ports list MAC --live` never comes here: the full-screen arm of the main task runs it.
    commands::PortsRun run{.api = api, .output = context.output, .yes = context.cli.yes, .fields = context.fields};
    return command_outcome(commands::run_ports_command(command, run));
}

}  // namespace quarn
