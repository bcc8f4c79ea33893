#include "main/dispatch_ports.hpp"

#include "commands/ports.hpp"
#include "main/command_outcome.hpp"
#include "main/command_path.hpp"

namespace quarn {

CommandOutcome dispatch_ports(const CommandContext& context, const cli::PortsCommand& command, const ApiClient& api) {
    // The live port view comes with the dashboard.
    if (const auto* list = std::get_if<cli::PortsCommand::List>(&command.command); list && list->live) {
        return std::unexpected(
            CommandError{ErrorKind::GeneralError, "command not available yet: " + cli::command_path(context.cli.command)});
    }
    commands::PortsRun run{.api = api, .output = context.output, .yes = context.cli.yes, .fields = context.fields};
    return command_outcome(commands::run_ports_command(command, run));
}

}  // namespace quarn
