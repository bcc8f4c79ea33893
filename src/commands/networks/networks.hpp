// The `networks` command group: list (also `networks` alone) from the integration API, and
// show of one legacy network configuration by id or name.
#pragma once

#include <string_view>

#include "api/client/api_client.hpp"
#include "cli/command_row.hpp"
#include "commands/shared/command_outcome.hpp"
#include "output/output_context.hpp"

namespace quarn::commands {

// The rows of the `networks` group (alone, it lists) and its commands.
cli::Table networks_rows();

// Every network of the site (paged) as a table or a bare array, then "\n{} networks".
BodyResult networks_list(ApiClient& api, const OutputContext& output);

// NotFound "Network not found: {identifier}" when no configuration matches.
BodyResult networks_show(const ApiClient& api, std::string_view identifier, const OutputContext& output);

}  // namespace quarn::commands
