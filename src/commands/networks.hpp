// The `networks` command group: list (also `networks` alone) from the integration API, and
// show of one legacy network configuration by id or name.
#pragma once

#include <string_view>

#include "api/client/api_client.hpp"
#include "main/cli.hpp"
#include "main/command_outcome.hpp"
#include "output/output_context.hpp"

namespace quarn::commands {

BodyResult run_networks_command(const cli::Commands::Networks& command, ApiClient& api, const OutputContext& output);

// Every network of the site (paged) as a table or a bare array, then "\n{} networks".
BodyResult networks_list(ApiClient& api, const OutputContext& output);

// NotFound "Network not found: {identifier}" when no configuration matches.
BodyResult networks_show(const ApiClient& api, std::string_view identifier, const OutputContext& output);

}  // namespace quarn::commands
