// The main task's arm for the `protect` group: runs the body with the run's settings (the
// Protect login of --full takes the resolved host, user name, password and certificate
// choice) and hands its failure to the one exit path.
#pragma once

#include "api/client/api_client.hpp"
#include "config/connection_settings.hpp"
#include "main/cli.hpp"
#include "main/run_command.hpp"

namespace quarn {

CommandOutcome dispatch_protect(const CommandContext& context, const cli::ProtectCommand& command,
                                const ApiClient& api, const config::ConnectionSettings& settings);

}  // namespace quarn
