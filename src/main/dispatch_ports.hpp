// The main task's arm for the `ports` group: runs the body with the run's settings and hands
// its failure to the one exit path.
#pragma once

#include "api/client/api_client.hpp"
#include "main/cli.hpp"
#include "main/run_command.hpp"

namespace quarn {

CommandOutcome dispatch_ports(const CommandContext& context, const cli::PortsCommand& command, const ApiClient& api);

}  // namespace quarn
