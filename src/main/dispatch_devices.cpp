#include "main/dispatch_devices.hpp"

#include "commands/devices.hpp"
#include "main/command_outcome.hpp"

namespace quarn {

CommandOutcome dispatch_devices(const CommandContext& context, const cli::DevicesCommand& command, ApiClient& api) {
    // The live port view comes with the dashboard.
    if (const auto* ports = std::get_if<cli::DevicesCommand::Ports>(&command.command); ports && ports->live)
        return std::unexpected(CommandError{ErrorKind::GeneralError, std::string(commands::live_port_view_unavailable)});
    commands::DevicesRun run{.api = api, .output = context.output, .yes = context.cli.yes, .fields = context.fields};
    return command_outcome(commands::run_devices_command(command, run));
}

}  // namespace quarn
