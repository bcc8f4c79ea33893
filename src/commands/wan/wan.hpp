// The `wan` command group: `wan list`, the uplinks of the site's gateway.
#pragma once

#include "api/client/api_client.hpp"
#include "cli/command_row.hpp"
#include "commands/shared/command_outcome.hpp"
#include "output/output_context.hpp"

namespace quarn::commands {

// The gateway's WAN slots as a table or a bare array, then "\n{} WAN interfaces" in both
// modes; NotFound "Quarn gateway not found" when /stat/device has no gateway.
BodyResult wan_list(const ApiClient& api, const OutputContext& output);

// The rows of the `wan` group and its command.
cli::Table wan_rows();

}  // namespace quarn::commands
