// What the port-forwards commands print: the JSON row of a rule, the rules table
// (`port-forwards list`), the lookup of one rule and its detail view (`port-forwards show`).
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

// {destination, destination_port, enabled, external_port, id, interface, logging, name,
// protocol, source, source_port}; the ports stay texts; absent texts null.
const JsonKeys& port_forward_keys();
void write_port_forward(JsonWriter& json, const api::PortForward& rule);
void write_port_forwards(JsonWriter& json, std::span<const api::PortForward> rules);
// The same as values (the writer's text read back).
nlohmann::json port_forward_row(const api::PortForward& rule);
nlohmann::json port_forward_rows(std::span<const api::PortForward> rules);

// The first rule whose `_id` equals the identifier exactly or whose name equals it with ASCII
// letters compared without case; each rule is tested both ways before the next.
std::optional<api::PortForward> find_port_forward(std::vector<api::PortForward> rules,
                                                  std::string_view identifier);

// Header (bold with colour), a plain rule of 86 dashes, one unstyled line per rule.
std::string port_forwards_table_text(std::span<const api::PortForward> rules, bool colour);

// The title (name, else "-"; bold with colour) and ten lines "  {label:<18} {value}".
std::string port_forward_detail_text(const api::PortForward& rule, bool colour);

}  // namespace quarn::commands
