// The keys of each command's JSON output with their type words: constant tables the command
// rows refer to, read by the command schema and, for the list commands that take --fields,
// by field selection.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "output/output_field.hpp"

namespace quarn::schema {

using OutputField = quarn::OutputField;
using FieldList = quarn::FieldList;

// Field lists, each usable by itself. Shared lists (action_result, port_rows, port_forwards)
// are one constant referred to by several commands.
namespace fields {

// The type words used across these lists are string, integer, number, boolean, array, object and
// string[]. number appears only for readings such as poe_power, availability and the lte_* values.
// This list and clients_show both hold 13 keys; type and connected_at appear only here, while
// clients_show has wired and ap_mac in their place.
inline constexpr std::array<OutputField, 13> clients_list{{
    {"name", "string"},
    {"mac", "string"},
    {"ip", "string"},
    {"type", "string"},
    {"ssid", "string"},
    {"signal", "integer"},
    {"uptime", "integer"},
    {"network", "string"},
    {"vlan", "integer"},
    {"tx_bytes", "integer"},
    {"rx_bytes", "integer"},
    {"blocked", "boolean"},
    {"connected_at", "string"},
}};

// Reports wired as a boolean, where clients_list carries a type string instead.
inline constexpr std::array<OutputField, 13> clients_show{{
    {"name", "string"},
    {"mac", "string"},
    {"ip", "string"},
    {"wired", "boolean"},
    {"uptime", "integer"},
    {"tx_bytes", "integer"},
    {"rx_bytes", "integer"},
    {"signal", "integer"},
    {"ssid", "string"},
    {"ap_mac", "string"},
    {"network", "string"},
    {"vlan", "integer"},
    {"blocked", "boolean"},
}};

// The three action_result keys in the same order, followed by ip and name, so status, action and
// mac come first here as in every action result.
inline constexpr std::array<OutputField, 5> clients_set_fixed_ip{{
    {"status", "string"},
    {"action", "string"},
    {"mac", "string"},
    {"ip", "string"},
    {"name", "string"},
}};

// clients block/unblock/kick, devices restart/locate/upgrade.
inline constexpr std::array<OutputField, 3> action_result{{
    {"status", "string"},
    {"action", "string"},
    {"mac", "string"},
}};

// Only identity and traffic keys, with total_bytes next to tx_bytes and rx_bytes.
inline constexpr std::array<OutputField, 6> clients_top{{
    {"name", "string"},
    {"mac", "string"},
    {"ip", "string"},
    {"tx_bytes", "integer"},
    {"rx_bytes", "integer"},
    {"total_bytes", "integer"},
}};

// Six keys; devices_show repeats them in the same order and appends uptime, num_sta and version.
inline constexpr std::array<OutputField, 6> devices_list{{
    {"name", "string"},
    {"model", "string"},
    {"mac", "string"},
    {"ip", "string"},
    {"state", "string"},
    {"firmware", "string"},
}};

// firmware and version both stay, as note_devices_show in command_meta.cpp explains.
inline constexpr std::array<OutputField, 9> devices_show{{
    {"name", "string"},
    {"model", "string"},
    {"mac", "string"},
    {"ip", "string"},
    {"state", "string"},
    {"firmware", "string"},
    {"uptime", "integer"},
    {"num_sta", "integer"},
    {"version", "string"},
}};

// devices ports, ports list.
inline constexpr std::array<OutputField, 13> port_rows{{
    {"device_mac", "string"},
    {"device_name", "string"},
    {"port_idx", "integer"},
    {"name", "string"},
    {"media", "string"},
    {"up", "boolean"},
    {"speed", "integer"},
    {"full_duplex", "boolean"},
    {"poe_enable", "boolean"},
    {"poe_power", "number"},
    {"port_poe", "boolean"},
    {"tx_bytes", "integer"},
    {"rx_bytes", "integer"},
}};

// port-forwards list, port-forwards show.
inline constexpr std::array<OutputField, 11> port_forwards{{
    {"id", "string"},
    {"name", "string"},
    {"enabled", "boolean"},
    {"protocol", "string"},
    {"source", "string"},
    {"source_port", "string"},
    {"external_port", "string"},
    {"destination", "string"},
    {"destination_port", "string"},
    {"interface", "string"},
    {"logging", "boolean"},
}};

// Every port_rows key plus link settings, further PoE readings, the attached_* keys and the error
// counters, 27 keys in all, in an order of its own (port_poe comes before poe_enable here).
inline constexpr std::array<OutputField, 27> ports_show{{
    {"device_mac", "string"},
    {"device_name", "string"},
    {"port_idx", "integer"},
    {"name", "string"},
    {"media", "string"},
    {"up", "boolean"},
    {"speed", "integer"},
    {"full_duplex", "boolean"},
    {"autoneg", "boolean"},
    {"enable", "boolean"},
    {"is_uplink", "boolean"},
    {"stp_state", "string"},
    {"port_poe", "boolean"},
    {"poe_enable", "boolean"},
    {"poe_mode", "string"},
    {"poe_class", "string"},
    {"poe_power", "number"},
    {"poe_voltage", "number"},
    {"poe_current", "number"},
    {"poe_good", "boolean"},
    {"attached_mac", "string"},
    {"attached_last_seen_mac", "string"},
    {"attached_connected", "boolean"},
    {"tx_bytes", "integer"},
    {"rx_bytes", "integer"},
    {"tx_errors", "integer"},
    {"rx_errors", "integer"},
}};

// A port row and whether a candidate MAC was connected there.
inline constexpr auto ports_find = [] {
    // Built at compile time from port_rows, so ports_find follows any change to that list; the
    // array is one longer, 14 keys, with connected placed last.
    std::array<OutputField, port_rows.size() + 1> all{};
    std::ranges::copy(port_rows, all.begin());
    all.back() = {"connected", "boolean"};
    return all;
}();

// The action_result keys plus the port_idx of the port acted on.
inline constexpr std::array<OutputField, 4> ports_cycle{{
    {"status", "string"},
    {"action", "string"},
    {"mac", "string"},
    {"port_idx", "integer"},
}};

// Networks use vlan_id where the client lists use vlan.
inline constexpr std::array<OutputField, 4> networks_list{{
    {"name", "string"},
    {"vlan_id", "integer"},
    {"enabled", "boolean"},
    {"default", "boolean"},
}};

// dns_servers is the only array-typed key here; default from networks_list does not appear in this
// list.
inline constexpr std::array<OutputField, 11> networks_show{{
    {"id", "string"},
    {"name", "string"},
    {"purpose", "string"},
    {"vlan_id", "integer"},
    {"subnet", "string"},
    {"enabled", "boolean"},
    {"dhcp_enabled", "boolean"},
    {"dns_custom", "boolean"},
    {"dns_servers", "array"},
    {"mdns_enabled", "boolean"},
    {"cellular_backup_enabled", "boolean"},
}};

inline constexpr std::array<OutputField, 5> events_list{{
    {"key", "string"},
    {"msg", "string"},
    {"subsystem", "string"},
    {"time", "integer"},
    {"datetime", "string"},
}};

inline constexpr std::array<OutputField, 7> system_health{{
    {"subsystem", "string"},
    {"status", "string"},
    {"num_sta", "integer"},
    {"num_ap", "integer"},
    {"num_switches", "integer"},
    {"wan_ip", "string"},
    {"isp_name", "string"},
}};

// update_available is typed boolean although it can be null, as note_system_info states.
inline constexpr std::array<OutputField, 5> system_info{{
    {"hostname", "string"},
    {"version", "string"},
    {"timezone", "string"},
    {"uptime", "integer"},
    {"update_available", "boolean"},
}};

// Written three per line only to save space; the 20 keys mix integer counters and rates with
// number readings such as latency_ms and the lte_* values.
inline constexpr std::array<OutputField, 20> wan_list{{
    {"slot", "string"},           {"name", "string"},         {"interface", "string"},
    {"enabled", "boolean"},       {"up", "boolean"},          {"ip", "string"},
    {"availability", "number"},   {"latency_ms", "number"},   {"speed_mbps", "integer"},
    {"rx_bytes", "integer"},      {"tx_bytes", "integer"},    {"rx_rate", "integer"},
    {"tx_rate", "integer"},       {"cellular", "boolean"},    {"cellular_state", "string"},
    {"signal_percent", "number"}, {"radio_access", "string"}, {"lte_rsrp", "number"},
    {"lte_rsrq", "number"},       {"lte_sinr", "number"},
}};

// Seven keys; protect_cameras_show repeats them in order and adds feature_flags as an object.
inline constexpr std::array<OutputField, 7> protect_cameras_list{{
    {"id", "string"},
    {"name", "string"},
    {"mac", "string"},
    {"state", "string"},
    {"model_key", "string"},
    {"mic_enabled", "boolean"},
    {"video_mode", "string"},
}};

inline constexpr std::array<OutputField, 8> protect_cameras_show{{
    {"id", "string"},
    {"name", "string"},
    {"mac", "string"},
    {"state", "string"},
    {"model_key", "string"},
    {"mic_enabled", "boolean"},
    {"video_mode", "string"},
    {"feature_flags", "object"},
}};

// One string key per stream quality, plus package.
inline constexpr std::array<OutputField, 4> protect_rtsps_list{{
    {"high", "string"},
    {"medium", "string"},
    {"low", "string"},
    {"package", "string"},
}};

// requested and not_created are typed string[], and streams is an object, where the list view has
// one string key per quality.
inline constexpr std::array<OutputField, 6> protect_rtsps_create{{
    {"status", "string"},
    {"action", "string"},
    {"camera_id", "string"},
    {"streams", "object"},
    {"requested", "string[]"},
    {"not_created", "string[]"},
}};

// status, action and camera_id in the order rtsps create uses, followed by qualities as string[].
inline constexpr std::array<OutputField, 4> protect_rtsps_delete{{
    {"status", "string"},
    {"action", "string"},
    {"camera_id", "string"},
    {"qualities", "string[]"},
}};

// The only field list here that belongs to a command carrying note_no_credentials.
inline constexpr std::array<OutputField, 3> capabilities{{
    {"applications", "array"},
    {"resources", "array"},
    {"structured_output", "boolean"},
}};

}  // namespace fields

}  // namespace quarn::schema
