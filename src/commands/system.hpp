// The `system` command group: `system health` (the controller's subsystems) and `system info`
// (host name, version, time zone, uptime and the console's update state).
#pragma once

#include "api/client/api_client.hpp"
#include "commands/system_output.hpp"
#include "main/cli.hpp"
#include "main/command_outcome.hpp"
#include "output/output_context.hpp"

namespace quarn::commands {

BodyResult run_system_command(const cli::SystemCommand& command, const ApiClient& api, const OutputContext& output);

// A table or a bare array; no count line.
BodyResult system_health(const ApiClient& api, const OutputContext& output);

// /stat/sysinfo is required; the console's /api/system only tells the update state, and any
// failure there leaves it unreported without a message.
BodyResult system_info(const ApiClient& api, const OutputContext& output);

// The update state from the console's host record: unreported when the request fails in any
// way or the record has no deviceState.
UpdateState read_update_state(const ApiClient& api);

}  // namespace quarn::commands
