#include "main/dispatch_devices.hpp"

#include "commands/devices.hpp"
#include "main/command_outcome.hpp"

namespace quarn {

CommandOutcome dispatch_devices(const CommandContext& context, const cli::DevicesCommand& command, ApiClient& api) {
    // `devices ports MAC --live` never comes here: the full-screen arm of the main task runs it.
    commands::DevicesRun run{.api = api, .output = context.output, .yes = context.cli.yes, .fields = context.fields};
    return command_outcome(commands::run_devices_command(command, run));
}

}  // namespace quarn
