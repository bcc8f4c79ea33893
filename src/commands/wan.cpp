/*
 * Runs `wan list`. It fetches /stat/device as gateway records, keeps the first gateway, and turns
 * its present WAN slots into entries. It then prints them as a JSON array or a text table,
 * followed by a count status line.
 */
#include "commands/wan.hpp"

#include "api/client/request.hpp"
#include "commands/wan_output.hpp"
#include "output/print.hpp"

namespace quarn::commands {

// The command value is not read: `wan list` is the only action.
BodyResult run_wan_command(const cli::WanCommand&, const ApiClient& api, const OutputContext& output) {
    return wan_list(api, output);
}

BodyResult wan_list(const ApiClient& api, const OutputContext& output) {
    auto devices = legacy_get<api::GatewayWanStatus>(api, "/stat/device");
    if (!devices) return std::unexpected(devices.error());
    const auto gateway = find_gateway(std::move(*devices));
    if (!gateway) return std::unexpected(ApiError(api_error::NotFound{"Quarn gateway not found"}));
    const std::vector<WanEntry> entries = wan_entries(*gateway);
    // Never coloured, so the terminal is not asked.
    const WriteResult written = is_json_mode(output) ? print_json(wan_rows(entries)) : print_data(wan_table_text(entries));
    // A failed write returns before the count line is printed.
    if (!written) return std::unexpected(written.error());
    // The word stays plural for every count.
    print_status(output, "\n" + std::to_string(entries.size()) + " WAN interfaces");
    return {};
}

}  // namespace quarn::commands
