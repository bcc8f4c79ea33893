// The main task's arm for the `clients` group: runs the body with the run's settings and
// hands its failure to the one exit path.
#pragma once

#include "api/client/api_client.hpp"
#include "main/cli.hpp"
#include "main/run_command.hpp"

namespace quarn {

// The checked --fields selection comes from the context.
CommandOutcome dispatch_clients(const CommandContext& context, const cli::ClientsCommand& command, ApiClient& api);

}  // namespace quarn
