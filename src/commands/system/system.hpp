// The `system` command group: `system health` (the controller's subsystems) and `system info`
// (host name, version, time zone, uptime and the console's update state).
#pragma once

#include "api/client/api_client.hpp"
#include "cli/command_row.hpp"
#include "commands/shared/command_outcome.hpp"
#include "commands/system/system_output.hpp"
#include "output/output_context.hpp"

namespace quarn::commands {

// The rows of the `system` group and its commands.
cli::Table system_rows();

// A table or a bare array; no count line.
BodyResult system_health(const ApiClient& api, const OutputContext& output);

// /stat/sysinfo is required; the console's /api/system only tells the update state, and any
// failure there leaves it unreported without a message.
BodyResult system_info(const ApiClient& api, const OutputContext& output);

// The update state from the console's host record: unreported when the request fails in any
// way or the record has no deviceState.
UpdateState read_update_state(const ApiClient& api);

}  // namespace quarn::commands
