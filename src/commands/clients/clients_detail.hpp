// The detail view of one station (`clients show`): its JSON object and its text lines.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "api/types/client_records.hpp"
#include "output/json_writer.hpp"

namespace quarn::commands {

// name, mac (as sent), ip, wired, uptime, tx_bytes, rx_bytes, signal, ssid, ap_mac (as sent),
// network, vlan, blocked (in key order); a missing value is null.
void write_client_detail(JsonWriter& json, const api::LegacyClient& station);
// The same as a value (the writer's text read back).
nlohmann::json client_detail_json(const api::LegacyClient& station);

// The name line (bold when `colour`) and one "  {label}  {value}" line per known value;
// wired stations never show signal, SSID and AP. No final line feed.
std::string client_detail_text(const api::LegacyClient& station, bool colour);

}  // namespace quarn::commands
