/*
 * Prepares what `wan list` prints. find_gateway picks the gateway record and wan_entries lists its
 * present slots in a fixed order. write_wan_row streams each entry as a 20-key object, addressing
 * fields by their index in wan_row_keys. wan_row and wan_rows render that same writer output to
 * text and parse it back, so value form and streamed form match. wan_table_text builds the
 * uncoloured table.
 */
#include "commands/wan/wan_output.hpp"

#include <nlohmann/json.hpp>
#include "commands/shared/cell_text.hpp"

#include "output/table.hpp"

namespace quarn::commands {

// The vector is taken by value so the match can be moved out. The first gateway wins and later
// ones are ignored.
std::optional<api::GatewayWanStatus> find_gateway(std::vector<api::GatewayWanStatus> records) {
    for (auto& record : records) {
        if (api::is_gateway_type(record.type)) return std::move(record);
    }
    return std::nullopt;
}

// Absent slots leave no gap. A gateway with only wan1 and wan3 gives two entries, "wan1" then
// "wan3".
std::vector<WanEntry> wan_entries(const api::GatewayWanStatus& gateway) {
    std::vector<WanEntry> entries;
    if (gateway.wan1) entries.push_back({"wan1", *gateway.wan1});
    if (gateway.wan2) entries.push_back({"wan2", *gateway.wan2});
    if (gateway.wan3) entries.push_back({"wan3", *gateway.wan3});
    return entries;
}

// The keys are in alphabetical order. write_wan_row refers to them by position, so inserting a key
// shifts every index after it.
const JsonKeys& wan_row_keys() {
    static const JsonKeys keys{"availability", "cellular",     "cellular_state", "enabled",  "interface",
                               "ip",           "latency_ms",   "lte_rsrp",       "lte_rsrq", "lte_sinr",
                               "name",         "radio_access", "rx_bytes",       "rx_rate",  "signal_percent",
                               "slot",         "speed_mbps",   "tx_bytes",       "tx_rate",  "up"};
    return keys;
}

// Floats that are absent or not finite print as null.
void write_wan_row(JsonWriter& json, const WanEntry& entry) {
    const api::WanInterface& wan = entry.wan;
    const std::optional<api::CellularStatus>& mbb = wan.mbb;
    // Each index is a position in wan_row_keys; for example, 15 is "slot" and 19 is "up".
    JsonObject row(json, wan_row_keys());
    row.field(0, wan.availability);
    row.field(1, mbb.has_value());
    // mbb_state is read from the interface, not from mbb, so it can be set even when "cellular" is
    // false.
    row.field(2, wan.mbb_state);
    row.field(3, wan.enable);
    row.field(4, wan.ifname);
    row.field(5, wan.ip);
    row.field(6, wan.latency);
    // Without mbb, each radio reading is written as an empty optional.
    row.field(7, mbb ? mbb->lte_rsrp : std::nullopt);
    row.field(8, mbb ? mbb->lte_rsrq : std::nullopt);
    row.field(9, mbb ? mbb->lte_sinr : std::nullopt);
    row.field(10, wan.name);
    row.field(11, mbb ? mbb->rat : std::nullopt);
    row.field(12, wan.rx_bytes);
    row.field(13, wan.rx_rate);
    row.field(14, mbb ? mbb->signal_pct : std::nullopt);
    row.field(15, entry.slot);
    row.field(16, wan.speed);
    row.field(17, wan.tx_bytes);
    row.field(18, wan.tx_rate);
    row.field(19, wan.up);
}

void write_wan_rows(JsonWriter& json, std::span<const WanEntry> entries) {
    json.begin_array();
    for (const auto& entry : entries) write_wan_row(json, entry);
    json.end_array();
}

nlohmann::json wan_row(const WanEntry& entry) {
    // The row is written through the writer and then read back, so the value carries the writer's
    // null rules.
    return json_value_of(pretty_json_text([&](JsonWriter& json) { write_wan_row(json, entry); }));
}

nlohmann::json wan_rows(std::span<const WanEntry> entries) {
    return json_value_of(pretty_json_text([&](JsonWriter& json) { write_wan_rows(json, entries); }));
}

std::string wan_table_text(std::span<const WanEntry> entries) {
    TextLines lines;
    lines.add(format_header(
        {{"Slot", 6}, {"Name", 24}, {"Enabled", 8}, {"Up", 8}, {"Cellular", 12}, {"IP", 0}}, false));
    // The 86 dashes cover the fixed widths (6+24+8+8+12 = 58) plus room for the IP column.
    lines.add(std::string(86, '-'));
    for (const auto& entry : entries) {
        // An absent name or IP shows "-", and the three booleans go through yes_no.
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
