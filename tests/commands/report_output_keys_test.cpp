// The JSON rows of the networks, port-forwards, events, system and WAN commands against the
// command schema's field lists: the same keys, and each filled value of the announced type.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include "commands/events/events_output.hpp"
#include "commands/networks/networks_output.hpp"
#include "commands/port_forwards/port_forwards_output.hpp"
#include "commands/system/system_output.hpp"
#include "commands/wan/wan_output.hpp"
#include "schema/command_meta.hpp"
#include "support/records_from_json.hpp"

namespace quarn::commands {
namespace {

using testing::record_from_json;

// "number" accepts integers and floats, while "integer" accepts only integral values; any other
// type name returns false, so an unrecognised schema type fails the row instead of passing it.
bool has_type(const nlohmann::json& value, std::string_view type) {
    if (type == "string") return value.is_string();
    if (type == "integer") return value.is_number_integer();
    if (type == "number") return value.is_number();
    if (type == "boolean") return value.is_boolean();
    if (type == "array") return value.is_array();
    return false;
}

// `row` is built from a record with every value filled, so no member is null.
void expect_matches(const nlohmann::json& row, schema::FieldList fields, const std::string& command) {
    SCOPED_TRACE(command);
    std::set<std::string> announced;
    for (const auto& field : fields) {
        announced.emplace(field.name);
        // ASSERT returns only from this helper, so a missing key skips its type check and the
        // remaining checks for this command, while the test goes on to the next command.
        ASSERT_TRUE(row.contains(std::string(field.name))) << field.name;
        EXPECT_TRUE(has_type(row[std::string(field.name)], field.type)) << field.name << " " << row.dump();
    }
    std::set<std::string> printed;
    for (const auto& [key, value] : row.items()) printed.insert(key);
    // Comparing the full sets catches keys that are printed but not announced, which the loop
    // above cannot see.
    EXPECT_EQ(printed, announced);
}

TEST(ReportOutputKeys, MatchTheCommandSchema) {
    const auto network = record_from_json<api::Network>(R"({"name": "n", "vlanId": 2, "enabled": true})");
    // The builders that take spans get a one-element span over the single record, and only row 0
    // is checked.
    expect_matches(network_rows(std::span(&network, 1))[0], schema::fields::networks_list, "networks list");

    // This body uses snake_case and _id keys, unlike the camelCase network body above.
    const auto config = record_from_json<api::LegacyNetwork>(
        R"({"_id": "i", "name": "n", "purpose": "p", "vlan": 3, "ip_subnet": "s", "dhcpd_dns_1": "d",
            "lte_lan_enabled": true})");
    expect_matches(network_detail_json(config), schema::fields::networks_show, "networks show");

    const auto rule = record_from_json<api::PortForward>(
        R"({"_id": "i", "name": "n", "proto": "tcp", "src": "s", "src_port": "1", "dst_port": "2", "fwd": "f",
            "fwd_port": "3", "pfwd_interface": "wan"})");
    expect_matches(port_forward_row(rule), schema::fields::port_forwards, "port-forwards");

    const auto event = record_from_json<api::Event>(
        R"({"key": "k", "msg": "m", "subsystem": "s", "time": 1, "datetime": "d"})");
    expect_matches(event_rows(std::span(&event, 1), std::nullopt)[0], schema::fields::events_list,
                   "events list");

    const auto health = record_from_json<api::HealthSubsystem>(
        R"({"subsystem": "s", "status": "ok", "num_sta": 1, "num_ap": 2, "num_sw": 3, "wan_ip": "w",
            "isp_name": "i"})");
    expect_matches(health_rows(std::span(&health, 1))[0], schema::fields::system_health, "system health");

    // The four values fill hostname, version, timezone and uptime in that order, as the system
    // output tests use them.
    const api::SysInfo info{"h", "v", "t", 1};
    // Passing true gives update_available a boolean, which a null would not satisfy.
    expect_matches(system_info_json(info, true), schema::fields::system_info, "system info");

    const auto wan = record_from_json<api::WanInterface>(
        R"({"name": "n", "ifname": "i", "ip": "a", "availability": 99.5, "latency": 1.5, "speed": 10,
            "rx_bytes": 1, "tx_bytes": 2, "rx_rate": 3, "tx_rate": 4, "mbb_state": "s",
            "mbb": {"signal_pct": 5, "rat": "LTE", "lte_rsrp": -1, "lte_rsrq": -2, "lte_sinr": 3}})");
    // availability and latency are fractional values, which has_type accepts only under the number
    // type.
    expect_matches(wan_row(WanEntry{"wan1", wan}), schema::fields::wan_list, "wan list");
}

}  // namespace
}  // namespace quarn::commands
