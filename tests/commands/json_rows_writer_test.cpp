// The rows the JSON writer writes straight from records, held against the rows the program
// used to build as values first (kept here as the reference): the same text for every record
// of a table of awkward ones (absent values, not-finite floats, invalid UTF-8, escapes, empty
// lists) and for every field selection tried.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "commands/devices/devices_rows.hpp"
#include "commands/events/events_output.hpp"
#include "commands/networks/networks_output.hpp"
#include "commands/port_forwards/port_forwards_output.hpp"
#include "commands/ports/ports_find_match.hpp"
#include "commands/ports/ports_table_rows.hpp"
#include "commands/system/system_output.hpp"
#include "commands/wan/wan_output.hpp"
#include "output/json_writer.hpp"
#include "output/print.hpp"
#include "support/records_from_json.hpp"

namespace quarn::commands {
namespace {

using testing::record_from_json;

// The reference builders: one value per row, reduced afterwards by select_fields.
template <class T>
nlohmann::json or_null(const std::optional<T>& value) {
    // An engaged optional becomes its JSON value and an empty one becomes null; the writer's rows
    // must show absent fields the same way.
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

// Also turns NaN and both infinities into null, since JSON has no number for them. The tiny, huge
// and infinite PoE powers below exercise both branches.
nlohmann::json finite_or_null(const std::optional<double>& value) {
    return value && std::isfinite(*value) ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

// A port with its device's labels, as the reference saw a port row.
struct ReferencePort {
    api::DeviceLabels labels;
    // Points into a device's port_table, so the devices vector must outlive these rows.
    const api::PortEntry* port;
};

// Flattens devices into one row per port, in device order and then port order, each labelled by
// device_labels with "-" as its second argument. A device without ports adds nothing.
std::vector<ReferencePort> reference_ports(const std::vector<api::DeviceWithPorts>& devices) {
    std::vector<ReferencePort> ports;
    for (const auto& device : devices)
        for (const auto& port : device.port_table) ports.push_back({api::device_labels(device, "-"), &port});
    return ports;
}

// Adds each device in turn to the PortList the writer reads.
api::PortList port_list_of(const std::vector<api::DeviceWithPorts>& devices) {
    api::PortList list;
    for (const auto& device : devices) list.add(device);
    return list;
}

// The JSON object sorts its keys, so the order of assignment does not matter. Booleans are copied
// directly, optionals go through or_null, and poe_power goes through finite_or_null.
nlohmann::json reference_port_row(const ReferencePort& row) {
    const api::PortEntry& port = *row.port;
    nlohmann::json object = nlohmann::json::object();
    object["device_mac"] = row.labels.mac;
    object["device_name"] = row.labels.name;
    object["full_duplex"] = port.full_duplex;
    object["media"] = or_null(port.media);
    object["name"] = or_null(port.name);
    object["poe_enable"] = port.poe_enable;
    object["poe_power"] = finite_or_null(port.poe_power);
    object["port_idx"] = or_null(port.port_idx);
    object["port_poe"] = port.port_poe;
    object["rx_bytes"] = or_null(port.rx_bytes);
    object["speed"] = or_null(port.speed);
    object["tx_bytes"] = or_null(port.tx_bytes);
    object["up"] = port.up;
    return object;
}

// Builds each row in full, lets select_fields trim it, and keeps rows in input order. The writer
// must produce the same text while writing only the masked keys.
template <class Rows, class Build>
nlohmann::json reference_rows(const Rows& rows, const std::optional<FieldSelection>& selection, Build build) {
    nlohmann::json array = nlohmann::json::array();
    for (const auto& row : rows) {
        nlohmann::json object = build(row);
        select_fields(object, selection);
        array.push_back(std::move(object));
    }
    return array;
}

// No selection, an empty one, a single key, one with a duplicate, and one mixing keys from several
// row kinds. Keys a row kind lacks must be treated alike by both sides.
const std::vector<std::optional<FieldSelection>> selections = {
    std::nullopt,
    FieldSelection{},
    FieldSelection{"up"},
    FieldSelection{"name", "device_mac", "name"},
    FieldSelection{"connected", "poe_power", "time", "key", "mac", "state"},
};

// Four devices: a fully labelled one with three ports; an unlabelled one whose three ports have
// tiny, large negative and infinite power; a colon-separated MAC with an empty name and no ports;
// and one with a stray byte in its MAC and a newline in its model.
std::vector<api::DeviceWithPorts> awkward_devices() {
    api::PortEntry plain;
    plain.port_idx = 1;
    plain.name = "Port 1";
    plain.media = "GE";
    plain.up = true;
    plain.speed = 1000;
    plain.full_duplex = true;
    plain.poe_power = 4.5;
    // tx_bytes at the 64-bit maximum and rx_bytes at zero cover both ends of the unsigned range.
    plain.tx_bytes = std::numeric_limits<std::uint64_t>::max();
    plain.rx_bytes = 0;

    api::PortEntry awkward;  // everything absent or odd
    // The name mixes characters JSON must escape (tab, quotes, backslash, a control byte) with
    // stray high bytes, so both outputs must handle them identically.
    awkward.name = "tab\there \"quoted\" back\\slash \x01 bad \xFF \xE2\x9C";
    // A NaN power must come out as null on both sides.
    awkward.poe_power = std::numeric_limits<double>::quiet_NaN();

    api::PortEntry whole;
    // A whole-number power and a name with multi-byte sequences must print the same on both sides.
    whole.poe_power = 15.0;
    whole.name =
        "K\xC3\xBC"
        "che \xF0\x9F\x94\x8C";
    api::PortEntry tiny;
    tiny.poe_power = 1e-7;
    api::PortEntry huge;
    huge.poe_power = -1e20;
    api::PortEntry infinite;
    infinite.poe_power = std::numeric_limits<double>::infinity();

    return {
        {"aabbcc000001", "Core", "QSW-24-PoE", {plain, awkward, whole}},
        {std::nullopt, std::nullopt, std::nullopt, {tiny, huge, infinite}},
        {"0a:00:00:00:00:02", "", std::nullopt, {}},
        {"bad\xC0", std::nullopt, "QGW-Pro\n", {plain}},
    };
}

TEST(JsonRowsWriter, PortRowsAsTheReferenceBuiltThem) {
    const auto devices = awkward_devices();
    const auto reference = reference_ports(devices);
    const api::PortList list = port_list_of(devices);
    // Seven ports: three from the first device, three from the second, none from the third and one
    // from the fourth.
    ASSERT_EQ(list.ports().size(), 7u);
    for (const auto& selection : selections) {
        const auto expected = to_pretty_json(reference_rows(reference, selection, reference_port_row));
        // The same selection is turned into a key mask for the writer, while the reference trims
        // whole objects.
        const KeyMask mask = selected_keys(port_row_keys(), selection);
        EXPECT_EQ(
            pretty_json_text([&](JsonWriter& json) { write_port_rows(json, list, list.ports(), mask); }),
            expected);
        // An empty page too.
        EXPECT_EQ(pretty_json_text([&](JsonWriter& json) { write_port_rows(json, list, {}, mask); }), "[]");
    }
}

// Ports at even positions are marked connected, so both values of connected appear. The reference
// adds the same flag to its port row.
TEST(JsonRowsWriter, PortFindRowsAsTheReferenceBuiltThem) {
    const auto devices = awkward_devices();
    const auto reference = reference_ports(devices);
    const api::PortList list = port_list_of(devices);
    std::vector<AttachedPort> attached;
    // attached holds pointers into list.ports(), so list must stay unchanged while they are used.
    for (std::size_t i = 0; i < list.ports().size(); ++i)
        attached.push_back(AttachedPort{&list.ports()[i], i % 2 == 0});
    for (const auto& selection : selections) {
        // Rows are built by position so the lambda can look up the reference port and derive
        // connected from the same index.
        std::vector<std::size_t> positions(reference.size());
        for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = i;
        const auto expected = to_pretty_json(reference_rows(positions, selection, [&](std::size_t i) {
            nlohmann::json row = reference_port_row(reference[i]);
            row["connected"] = i % 2 == 0;
            return row;
        }));
        const KeyMask mask = selected_keys(port_find_keys(), selection);
        EXPECT_EQ(
            pretty_json_text([&](JsonWriter& json) { write_port_find_rows(json, list, attached, mask); }),
            expected);
    }
}

// Only the first device and the first event come from full JSON. The others are default records
// with at most one field set, so most of their keys are null.
TEST(JsonRowsWriter, DeviceAndEventRowsInAnEnvelopeAsTheReferenceBuiltThem) {
    std::vector<api::Device> devices(3);
    devices[0] = record_from_json<api::Device>(
        R"({"macAddress": "0a:00:00:00:00:01", "ipAddress": "10.0.0.2", "name": "Lab", "model": "QAP-AC",
            "state": "ONLINE", "firmwareVersion": "7.0.1"})");
    // The JSON escaping of an ESC byte and a stray high byte in a name must match the reference.
    devices[2].name = "esc \x1b[31m \xFF";
    std::vector<api::Event> events(3);
    events[0] = record_from_json<api::Event>(
        R"({"key": "door_opened", "msg": "said \"hi\"", "subsystem": "lan", "time": 1700000000000,
            "datetime": "2026-01-01T00:00:00Z"})");
    events[1].msg = "line\nbreak";

    // Row keys differ from record field names: firmware_version becomes firmware, ip_address
    // becomes ip and mac_address becomes mac.
    const auto device_reference = [](const api::Device& d) {
        nlohmann::json row = nlohmann::json::object();
        row["firmware"] = or_null(d.firmware_version);
        row["ip"] = or_null(d.ip_address);
        row["mac"] = or_null(d.mac_address);
        row["model"] = or_null(d.model);
        row["name"] = or_null(d.name);
        row["state"] = or_null(d.state);
        return row;
    };
    const auto event_reference = [](const api::Event& e) {
        nlohmann::json row = nlohmann::json::object();
        row["datetime"] = or_null(e.datetime);
        row["key"] = or_null(e.key);
        row["msg"] = or_null(e.msg);
        row["subsystem"] = or_null(e.subsystem);
        row["time"] = or_null(e.time);
        return row;
    };
    // Both sides wrap the rows in a list envelope with the same three numbers. The writer's rows
    // are written inside its callback, and the mask is built there from the current selection.
    for (const auto& selection : selections) {
        EXPECT_EQ(
            pretty_json_text([&](JsonWriter& json) {
                const KeyMask mask = selected_keys(device_row_keys(), selection);
                write_list_envelope(json, 100, 2, 7,
                                    [&](JsonWriter& items) { write_device_rows(items, devices, mask); });
            }),
            to_pretty_json(list_envelope(reference_rows(devices, selection, device_reference), 100, 2, 7)));
        EXPECT_EQ(pretty_json_text([&](JsonWriter& json) {
                      const KeyMask mask = selected_keys(event_row_keys(), selection);
                      write_list_envelope(json, 5, 0, 0,
                                          [&](JsonWriter& items) { write_event_rows(items, events, mask); });
                  }),
                  to_pretty_json(list_envelope(reference_rows(events, selection, event_reference), 5, 0, 0)));
    }
    // With an empty event list and no mask argument, the envelope still holds an empty array.
    EXPECT_EQ(pretty_json_text([&](JsonWriter& json) {
                  write_list_envelope(json, 1, 9, 3, [&](JsonWriter& items) { write_event_rows(items, {}); });
              }),
              to_pretty_json(list_envelope(nlohmann::json::array(), 1, 9, 3)));
}

// These writers take no selection, so each reference is the full row built directly. Each pairs a
// full record with a nearly empty one to cover present and null values.
TEST(JsonRowsWriter, ReportRowsAsTheReferenceBuiltThem) {
    const std::vector<api::Network> networks = {
        record_from_json<api::Network>(R"({"name": "LAN", "vlanId": 1, "enabled": true, "default": true})"),
        record_from_json<api::Network>(R"({"enabled": false})"),
    };
    nlohmann::json network_reference = nlohmann::json::array();
    for (const auto& n : networks) {
        // is_default and enabled are written as they are, not through or_null.
        network_reference.push_back({{"default", n.is_default},
                                     {"enabled", n.enabled},
                                     {"name", or_null(n.name)},
                                     {"vlan_id", or_null(n.vlan_id)}});
    }
    EXPECT_EQ(pretty_json_text([&](JsonWriter& json) { write_network_rows(json, networks); }),
              to_pretty_json(network_reference));

    const std::vector<api::PortForward> rules = {
        record_from_json<api::PortForward>(
            R"({"_id": "i", "name": "web", "proto": "tcp", "src": "any", "src_port": "1", "dst_port": "443",
                "fwd": "10.0.0.9", "fwd_port": "8443", "pfwd_interface": "wan", "enabled": true, "log": true})"),
        record_from_json<api::PortForward>(R"({"_id": "j"})"),
    };
    nlohmann::json rule_reference = nlohmann::json::array();
    for (const auto& r : rules) {
        // Keys are renamed from the record: fwd becomes destination, dst_port becomes
        // external_port and log becomes logging. id is written directly.
        rule_reference.push_back({{"destination", or_null(r.fwd)},
                                  {"destination_port", or_null(r.fwd_port)},
                                  {"enabled", r.enabled},
                                  {"external_port", or_null(r.dst_port)},
                                  {"id", r.id},
                                  {"interface", or_null(r.pfwd_interface)},
                                  {"logging", r.log},
                                  {"name", or_null(r.name)},
                                  {"protocol", or_null(r.proto)},
                                  {"source", or_null(r.src)},
                                  {"source_port", or_null(r.src_port)}});
    }
    EXPECT_EQ(pretty_json_text([&](JsonWriter& json) { write_port_forwards(json, rules); }),
              to_pretty_json(rule_reference));
    // A single rule is written as one object, which must match the array's second element.
    EXPECT_EQ(pretty_json_text([&](JsonWriter& json) { write_port_forward(json, rules[1]); }),
              to_pretty_json(rule_reference[1]));

    const std::vector<api::HealthSubsystem> health = {
        record_from_json<api::HealthSubsystem>(
            R"({"subsystem": "wan", "status": "ok", "num_sta": 1, "num_ap": 2, "num_sw": 3, "wan_ip": "w",
                "isp_name": "i"})"),
        record_from_json<api::HealthSubsystem>(R"({"subsystem": "vpn"})"),
    };
    nlohmann::json health_reference = nlohmann::json::array();
    for (const auto& h : health) {
        // num_sw is renamed num_switches, and subsystem is written directly.
        health_reference.push_back({{"isp_name", or_null(h.isp_name)},
                                    {"num_ap", or_null(h.num_ap)},
                                    {"num_sta", or_null(h.num_sta)},
                                    {"num_switches", or_null(h.num_sw)},
                                    {"status", or_null(h.status)},
                                    {"subsystem", h.subsystem},
                                    {"wan_ip", or_null(h.wan_ip)}});
    }
    EXPECT_EQ(pretty_json_text([&](JsonWriter& json) { write_health_rows(json, health); }),
              to_pretty_json(health_reference));

    // or_null only accepts a std::optional, so UpdateState is one here. The three values cover
    // null, true and false for update_available.
    for (const UpdateState update : {UpdateState{}, UpdateState{true}, UpdateState{false}}) {
        const api::SysInfo info{"host", std::nullopt, "UTC", 12};
        EXPECT_EQ(pretty_json_text([&](JsonWriter& json) { write_system_info(json, info, update); }),
                  to_pretty_json({{"hostname", or_null(info.hostname)},
                                  {"timezone", or_null(info.timezone)},
                                  {"update_available", or_null(update)},
                                  {"uptime", or_null(info.uptime)},
                                  {"version", or_null(info.version)}}));
    }

    const std::vector<WanEntry> wans = {
        {"wan1", record_from_json<api::WanInterface>(
                     R"({"name": "n", "ifname": "i", "ip": "a", "availability": 100, "latency": 1.5,
                         "speed": 10, "rx_bytes": 1, "tx_bytes": 2, "rx_rate": 3, "tx_rate": 4,
                         "mbb_state": "s", "enable": true, "up": true,
                         "mbb": {"signal_pct": 5, "rat": "LTE", "lte_rsrp": -1, "lte_rsrq": -2.5,
                                 "lte_sinr": 3}})")},
        {"wan2", record_from_json<api::WanInterface>(R"({})")},
    };
    nlohmann::json wan_reference = nlohmann::json::array();
    for (const auto& entry : wans) {
        const auto& wan = entry.wan;
        const auto& mbb = wan.mbb;
        // cellular says whether mbb is present. The LTE, signal and radio fields come from mbb
        // when present and are null otherwise; NaN or infinite readings also become null through
        // finite_or_null.
        wan_reference.push_back({
            {"availability", finite_or_null(wan.availability)},
            {"cellular", mbb.has_value()},
            {"cellular_state", or_null(wan.mbb_state)},
            {"enabled", wan.enable},
            {"interface", or_null(wan.ifname)},
            {"ip", or_null(wan.ip)},
            {"latency_ms", finite_or_null(wan.latency)},
            {"lte_rsrp", finite_or_null(mbb ? mbb->lte_rsrp : std::nullopt)},
            {"lte_rsrq", finite_or_null(mbb ? mbb->lte_rsrq : std::nullopt)},
            {"lte_sinr", finite_or_null(mbb ? mbb->lte_sinr : std::nullopt)},
            {"name", or_null(wan.name)},
            {"radio_access", mbb ? or_null(mbb->rat) : nlohmann::json(nullptr)},
            {"rx_bytes", or_null(wan.rx_bytes)},
            {"rx_rate", or_null(wan.rx_rate)},
            {"signal_percent", finite_or_null(mbb ? mbb->signal_pct : std::nullopt)},
            {"slot", entry.slot},
            {"speed_mbps", or_null(wan.speed)},
            {"tx_bytes", or_null(wan.tx_bytes)},
            {"tx_rate", or_null(wan.tx_rate)},
            {"up", wan.up},
        });
    }
    EXPECT_EQ(pretty_json_text([&](JsonWriter& json) { write_wan_rows(json, wans); }),
              to_pretty_json(wan_reference));
}

}  // namespace
}  // namespace quarn::commands
