// What `wan list` prints: the gateway found among the legacy device records, its present WAN
// slots as entries, their JSON rows and the text table.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "api/types/wan_records.hpp"
#include "output/json_writer.hpp"

namespace quarn::commands {

// One uplink to print: its slot name ("wan1", "wan2" or "wan3") and the interface.
struct WanEntry {
    std::string slot;
    api::WanInterface wan;
};

// The first record whose type is exactly "qgw" or "qcn" (case-sensitive), or none.
std::optional<api::GatewayWanStatus> find_gateway(std::vector<api::GatewayWanStatus> records);

// wan1, wan2, wan3 in this order, each only when present.
std::vector<WanEntry> wan_entries(const api::GatewayWanStatus& gateway);

// The 20-key row: values as the controller sent them; a float that is absent or not finite is
// null; the radio readings come from `mbb` and are null without it.
const JsonKeys& wan_row_keys();
void write_wan_row(JsonWriter& json, const WanEntry& entry);
void write_wan_rows(JsonWriter& json, std::span<const WanEntry> entries);
// The same as values (the writer's text read back).
nlohmann::json wan_row(const WanEntry& entry);
nlohmann::json wan_rows(std::span<const WanEntry> entries);

// Header, 86 dashes, one line per entry; never coloured, long values push the line right.
std::string wan_table_text(std::span<const WanEntry> entries);

}  // namespace quarn::commands
