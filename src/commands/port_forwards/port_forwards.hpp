// The `port-forwards` command group: list every rule of /rest/portforward, show one rule by
// id or name.
#pragma once

#include <string_view>

#include "api/client/api_client.hpp"
#include "cli/command_row.hpp"
#include "commands/shared/command_outcome.hpp"
#include "output/output_context.hpp"

namespace quarn::commands {

// The rows of the `port-forwards` group and its commands.
cli::Table port_forwards_rows();

// The table or a bare array, then "\n{} port forwards" in both modes.
BodyResult port_forwards_list(const ApiClient& api, const OutputContext& output);

// NotFound "Port forward '{identifier}' not found" when no rule matches.
BodyResult port_forwards_show(const ApiClient& api, std::string_view identifier, const OutputContext& output);

}  // namespace quarn::commands
