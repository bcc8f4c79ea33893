/*
 * Prepares the `wan list` output as nlohmann::json values. find_gateway keeps the first gateway
 * record, and wan_entries lists wan1 to wan3 when present. wan_row maps each entry to a 20-key
 * object, and wan_rows collects them. wan_table_text builds the uncoloured table.
 */
#include "commands/wan_output.hpp"

#include "commands/cell_text.hpp"
#include "commands/json_values.hpp"
#include "output/table.hpp"

namespace quarn::commands {

// The first matching record is moved out of the by-value vector, and later gateways are ignored.
std::optional<api::GatewayWanStatus> find_gateway(std::vector<api::GatewayWanStatus> records) {
    for (auto& record : records) {
        if (api::is_gateway_type(record.type)) return std::move(record);
    }
    return std::nullopt;
}

// The order is fixed and absent slots are skipped, so the slot names show which uplinks exist.
std::vector<WanEntry> wan_entries(const api::GatewayWanStatus& gateway) {
    std::vector<WanEntry> entries;
    if (gateway.wan1) entries.push_back({"wan1", *gateway.wan1});
    if (gateway.wan2) entries.push_back({"wan2", *gateway.wan2});
    if (gateway.wan3) entries.push_back({"wan3", *gateway.wan3});
    return entries;
}

nlohmann::json wan_row(const WanEntry& entry) {
    const api::WanInterface& wan = entry.wan;
    const std::optional<api::CellularStatus>& mbb = wan.mbb;
    nlohmann::json row = nlohmann::json::object();
    // Floating values go through finite_or_null and the other optionals through or_null, so absent
    // values become null.
    row["availability"] = finite_or_null(wan.availability);
    row["cellular"] = mbb.has_value();
    row["cellular_state"] = or_null(wan.mbb_state);
    row["enabled"] = wan.enable;
    row["interface"] = or_null(wan.ifname);
    row["ip"] = or_null(wan.ip);
    row["latency_ms"] = finite_or_null(wan.latency);
    // When mbb is absent, an empty optional is passed and the reading becomes null.
    row["lte_rsrp"] = finite_or_null(mbb ? mbb->lte_rsrp : std::nullopt);
    row["lte_rsrq"] = finite_or_null(mbb ? mbb->lte_rsrq : std::nullopt);
    row["lte_sinr"] = finite_or_null(mbb ? mbb->lte_sinr : std::nullopt);
    row["name"] = or_null(wan.name);
    // Both branches must have one type, so the no-mbb case is spelled as an explicit JSON null.
    row["radio_access"] = mbb ? or_null(mbb->rat) : nlohmann::json(nullptr);
    row["rx_bytes"] = or_null(wan.rx_bytes);
    row["rx_rate"] = or_null(wan.rx_rate);
    row["signal_percent"] = finite_or_null(mbb ? mbb->signal_pct : std::nullopt);
    // The slot name is always present, so it is written directly.
    row["slot"] = entry.slot;
    row["speed_mbps"] = or_null(wan.speed);
    row["tx_bytes"] = or_null(wan.tx_bytes);
    row["tx_rate"] = or_null(wan.tx_rate);
    row["up"] = wan.up;
    return row;
}

nlohmann::json wan_rows(std::span<const WanEntry> entries) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& entry : entries) rows.push_back(wan_row(entry));
    return rows;
}

std::string wan_table_text(std::span<const WanEntry> entries) {
    TextLines lines;
    // The header is built with colour off, like the rows below it.
    lines.add(format_header({{"Slot", 6}, {"Name", 24}, {"Enabled", 8}, {"Up", 8}, {"Cellular", 12}, {"IP", 0}},
                            false));
    lines.add(std::string(86, '-'));
    for (const auto& entry : entries) {
        // Fixed widths apply to the first five cells; an absent name or IP prints "-".
        lines.add(format_cells({{entry.slot, 6},
                                {entry.wan.name.value_or("-"), 24},
                                {yes_no(entry.wan.enable), 8},
                                {yes_no(entry.wan.up), 8},
                                {yes_no(entry.wan.mbb.has_value()), 12},
                                {entry.wan.ip.value_or("-"), 0}},
                               false));
    }
    return lines.text();
}

}  // namespace quarn::commands
