// The main task's arm for the `devices` group: runs the body with the run's settings and hands
// its failure to the one exit path.
#pragma once

#include "api/client/api_client.hpp"
#include "main/cli.hpp"
#include "main/run_command.hpp"

namespace quarn {

CommandOutcome dispatch_devices(const CommandContext& context, const cli::DevicesCommand& command, ApiClient& api);

}  // namespace quarn
