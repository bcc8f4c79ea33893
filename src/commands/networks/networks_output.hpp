// What the networks commands print: the rows and table of the integration networks
// (`networks list`), the lookup of one legacy network configuration and its detail view
// (`networks show`).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "api/types/network_records.hpp"
#include "output/json_writer.hpp"

namespace quarn::commands {

// {default, enabled, name, vlan_id}, one per network, in order; absent values null.
const JsonKeys& network_row_keys();
void write_network_rows(JsonWriter& json, std::span<const api::Network> networks);
// The same rows as a value (the writer's text read back).
nlohmann::json network_rows(std::span<const api::Network> networks);

// Header, rule and one line per network, joined by line feeds; name bold with colour.
std::string networks_table_text(std::span<const api::Network> networks, bool colour);

// The first configuration whose `_id` equals the identifier byte for byte, or whose name
// equals it with ASCII letters compared without case. Each is tested both ways before the next.
std::optional<api::LegacyNetwork> find_network(std::vector<api::LegacyNetwork> networks,
                                               std::string_view identifier);

// {cellular_backup_enabled, dhcp_enabled, dns_custom, dns_servers, enabled, id, mdns_enabled,
// name, purpose, subnet, vlan_id}; dns_servers holds the DNS servers that are set, in order.
void write_network_detail(JsonWriter& json, const api::LegacyNetwork& network);
// The same as a value (the writer's text read back).
nlohmann::json network_detail_json(const api::LegacyNetwork& network);

// The view of that value: the title (name, else "-"; bold with colour) and eight lines
// "  {label:<18} {value}".
std::string network_detail_text(const nlohmann::json& detail, bool colour);

}  // namespace quarn::commands
