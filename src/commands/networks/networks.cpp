/*
 * Runs the `networks` commands and registers them. The list fetches networks through list_networks
 * and either streams JSON rows or prints a table, followed by a count. The show fetches the legacy
 * configurations, picks one with find_network, and either streams the detail JSON or renders text
 * from the same detail read back as a value. The command table makes the bare `networks` group act
 * as a list.
 */
#include "commands/networks/networks.hpp"

#include <nlohmann/json.hpp>

#include "api/client/legacy_calls.hpp"
#include "api/client/paging.hpp"
#include "base/try.hpp"
#include "commands/networks/networks_output.hpp"
#include "commands/shared/command_context.hpp"
#include "commands/shared/common_options.hpp"
#include "commands/shared/shared_args.hpp"
#include "output/print.hpp"
#include "schema/command_meta.hpp"

namespace quarn::commands {

BodyResult networks_list(ApiClient& api, const OutputContext& output) {
    // QUARN_TRY returns the fetch error from this function before anything is printed.
    QUARN_TRY(auto networks, list_networks(api));
    QUARN_TRY_VOID(is_json_mode(output)
                       ? print_json_document([&](JsonWriter& json) { write_network_rows(json, networks); })
                       : print_data(networks_table_text(networks, stdout_is_terminal())));
    print_status(output, "\n" + std::to_string(networks.size()) + " networks");
    return {};
}

BodyResult networks_show(const ApiClient& api, std::string_view identifier, const OutputContext& output) {
    QUARN_TRY(auto configs, network_configs(api));
    auto network = find_network(std::move(configs), identifier);
    // No match is an error result, so nothing is printed to stdout.
    if (!network)
        return std::unexpected(
            ApiError(api_error::NotFound{"Network not found: " + std::string(identifier)}));
    // The text view shows the values of the JSON object, read back from its text.
    QUARN_TRY_VOID(
        is_json_mode(output)
            ? print_json_document([&](JsonWriter& json) { write_network_detail(json, *network); })
            : print_data(network_detail_text(network_detail_json(*network), stdout_is_terminal())));
    return {};
}

namespace {

using namespace cli;
namespace f = schema::fields;

CommandOutcome networks_list_command(const NoOptions&, CommandContext& context) {
    return command_outcome(networks_list(*context.api, context.output));
}
CommandOutcome networks_show_command(const IdentifierOptions& options, CommandContext& context) {
    return command_outcome(networks_show(*context.api, options.identifier, context.output));
}

// The one positional argument accepts either a name or a controller id; find_network tries both
// against each configuration.
constexpr ArgSpec network_show_args[] = {
    identifier_positional<&IdentifierOptions::identifier>("Network name or controller ID"),
};

// `networks` alone lists the networks.
constexpr CommandRow networks_group[] = {
    group("networks", "List networks", NodeKind::OptionalGroup),
    command<NoOptions, networks_list_command>("networks list", "List networks", {}, Needs::Controller,
                                              {.output_fields = f::networks_list}),
    command<IdentifierOptions, networks_show_command>(
        "networks show", "Show network configuration by name or ID", network_show_args, Needs::Controller,
        {.output_fields = f::networks_show,
         .note = "Uses the richer legacy network configuration endpoint and emits only typed, non-secret "
                 "fields."}),
};

}  // namespace

// Returns the constant group array as the table used to register these commands.
cli::Table networks_rows() { return networks_group; }

}  // namespace quarn::commands
