/*
 * Runs `wan list` and registers it as a command row. The devices come from list_wan_devices, and
 * the first gateway record supplies the WAN entries. JSON output is streamed through a JsonWriter,
 * and text output is the uncoloured table. After a successful write, both modes print the count
 * status line.
 */
#include "commands/wan/wan.hpp"

#include "api/client/legacy_calls.hpp"
#include "base/try.hpp"
#include "commands/shared/command_context.hpp"
#include "commands/shared/common_options.hpp"
#include "commands/shared/shared_args.hpp"
#include "commands/wan/wan_output.hpp"
#include "output/print.hpp"
#include "schema/command_meta.hpp"

namespace quarn::commands {

BodyResult wan_list(const ApiClient& api, const OutputContext& output) {
    // A failed device request returns its ApiError at once.
    QUARN_TRY(auto devices, list_wan_devices(api));
    const auto gateway = find_gateway(std::move(devices));
    if (!gateway) return std::unexpected(ApiError(api_error::NotFound{"Quarn gateway not found"}));
    const std::vector<WanEntry> entries = wan_entries(*gateway);
    // Never coloured, so the terminal is not asked.
    QUARN_TRY_VOID(is_json_mode(output)
                       ? print_json_document([&](JsonWriter& json) { write_wan_rows(json, entries); })
                       : print_data(wan_table_text(entries)));
    // The word stays plural for every count.
    print_status(output, "\n" + std::to_string(entries.size()) + " WAN interfaces");
    return {};
}

namespace {

using namespace cli;

// command_outcome adapts the body's result to the command table's outcome type.
CommandOutcome wan_list_command(const NoOptions&, CommandContext& context) {
    return command_outcome(wan_list(*context.api, context.output));
}

// The group row comes first, then its one command, which needs the controller and declares the
// wan_list output fields.
constexpr CommandRow wan_group[] = {
    group("wan", "Inspect WAN interfaces and failover state"),
    command<NoOptions, wan_list_command>("wan list", "List WAN interfaces", {}, Needs::Controller,
                                         {.output_fields = schema::fields::wan_list}),
};

}  // namespace

// Exposes the static rows as a table.
cli::Table wan_rows() { return wan_group; }

}  // namespace quarn::commands
