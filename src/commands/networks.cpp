/*
 * Dispatches and runs the `networks` commands. A list reads networks through list_networks and
 * prints a table or rows plus a count. A show reads the legacy /rest/networkconf configurations,
 * finds one by id or by name, builds a JSON detail once and prints it either as JSON or as text
 * derived from that same value.
 */
#include "commands/networks.hpp"

#include "api/client/legacy_calls.hpp"
#include "api/client/paging.hpp"
#include "commands/networks_output.hpp"
#include "output/print.hpp"

namespace quarn::commands {

// No subcommand, or any subcommand other than Show, falls through to the list.
BodyResult run_networks_command(const cli::Commands::Networks& command, ApiClient& api, const OutputContext& output) {
    if (command.command) {
        if (const auto* show = std::get_if<cli::NetworksCommand::Show>(&command.command->command)) {
            return networks_show(api, show->identifier, output);
        }
    }
    return networks_list(api, output);
}

// The closing count is printed only after the data write succeeds.
BodyResult networks_list(ApiClient& api, const OutputContext& output) {
    auto networks = list_networks(api);
    if (!networks) return std::unexpected(networks.error());
    const WriteResult written = is_json_mode(output) ? print_json(network_rows(*networks))
                                                     : print_data(networks_table_text(*networks, stdout_is_terminal()));
    if (!written) return std::unexpected(written.error());
    print_status(output, "\n" + std::to_string(networks->size()) + " networks");
    return {};
}

BodyResult networks_show(const ApiClient& api, std::string_view identifier, const OutputContext& output) {
    // Show reads the legacy configuration list, not the list used by networks_list, so the fields
    // it can show differ.
    auto configs = legacy_get<api::LegacyNetwork>(api, "/rest/networkconf");
    if (!configs) return std::unexpected(configs.error());
    auto network = find_network(std::move(*configs), identifier);
    if (!network) return std::unexpected(ApiError(api_error::NotFound{"Network not found: " + std::string(identifier)}));
    // Both modes use this one value, so the text view can only show what the JSON holds.
    const nlohmann::json detail = network_detail_json(*network);
    const WriteResult written = is_json_mode(output) ? print_json(detail)
                                                     : print_data(network_detail_text(detail, stdout_is_terminal()));
    if (!written) return std::unexpected(written.error());
    return {};
}

}  // namespace quarn::commands
