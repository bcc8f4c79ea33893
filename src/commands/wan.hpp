// The `wan` command group: `wan list`, the uplinks of the site's gateway.
#pragma once

#include "api/client/api_client.hpp"
#include "main/cli.hpp"
#include "main/command_outcome.hpp"
#include "output/output_context.hpp"

namespace quarn::commands {

// The gateway's WAN slots as a table or a bare array, then "\n{} WAN interfaces" in both
// modes; NotFound "Quarn gateway not found" when /stat/device has no gateway.
BodyResult wan_list(const ApiClient& api, const OutputContext& output);

BodyResult run_wan_command(const cli::WanCommand& command, const ApiClient& api, const OutputContext& output);

}  // namespace quarn::commands
