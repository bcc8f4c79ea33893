// The port lookup, JSON object and text view of `ports show`.
#include "commands/ports/ports_detail.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <limits>
#include <set>

#include "schema/command_meta.hpp"

namespace quarn::commands {
namespace {

// Turns the result of find_port into one comparable string: "<found>" on success, the NotFound
// text for a NotFound error, and "<other>" for any other error kind. One EXPECT_EQ then checks
// both the outcome and the message.
std::string find_failure(const api::DeviceWithPorts& device, std::uint32_t idx) {
    auto found = commands::find_port(device, idx);
    if (found) return "<found>";
    const auto* nf = found.error().get<api_error::NotFound>();
    return nf ? nf->text : "<other>";
}

// Two entries share index 2, so find_port must return the earlier one ("first"). A missing index
// gives NotFound, and its text names the device by its MAC in lower-case colon form
// (AA-BB-CC-DD-EE-FF becomes aa:bb:cc:dd:ee:ff).
TEST(FindPort, FirstPortWithTheIndexOrNotFound) {
    api::DeviceWithPorts device;
    device.mac = "AA-BB-CC-DD-EE-FF";
    api::PortEntry first;
    first.port_idx = 2;
    first.name = "first";
    api::PortEntry second = first;
    second.name = "second";
    // A default entry leads the table, so the match is not simply the first element.
    device.port_table = {api::PortEntry{}, first, second};

    auto found = commands::find_port(device, 2);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->get().name, "first");
    EXPECT_EQ(find_failure(device, 9), "Port 9 on aa:bb:cc:dd:ee:ff");

    // With no MAC, the NotFound text names the port "on device".
    device.mac.reset();
    EXPECT_EQ(find_failure(device, 9), "Port 9 on device");
}

// what labels a failing case through << c.what; text is the whole expected output for port.
struct DetailCase {
    const char* what;
    api::PortEntry port;
    std::string text;
};

TEST(PortDetailText, RowsDependOnPoeAndAttachment) {
    api::DeviceWithPorts device;
    device.mac = "0a5a20000002";
    device.model = "QSW-8";

    api::PortEntry poe;
    poe.port_idx = 3;
    poe.name = "Camera";
    poe.up = true;
    // full_duplex keeps its default here, and the view shows it as half duplex: "100HD".
    poe.speed = 100;
    poe.media = "GE";
    poe.port_poe = true;
    poe.poe_enable = true;
    // 4.56 W shows with one decimal as "4.6W", and 53.5 V with two as "53.50 V". PoE class is not
    // set, so it shows "-".
    poe.poe_power = 4.56;
    poe.poe_mode = "auto";
    poe.poe_voltage = 53.5;
    // Connected with a MAC gives Attached as that MAC, lower-cased.
    poe.last_connection = api::LastConnection{"02:5A:10:00:00:07", true, std::nullopt};

    api::PortEntry plain;  // PoE values sent for a port without PoE are not shown
    plain.port_idx = 1;
    plain.port_poe = false;
    plain.poe_mode = "auto";
    plain.poe_voltage = 1.0;
    plain.poe_current = 2.0;
    plain.last_connection = api::LastConnection{"02:5a:10:00:00:08", false, std::nullopt};

    api::PortEntry unknown = plain;
    unknown.last_connection = api::LastConnection{"02:5a:10:00:00:09", std::nullopt, std::nullopt};
    api::PortEntry no_mac = plain;
    no_mac.last_connection = api::LastConnection{std::nullopt, true, std::nullopt};

    // The title takes the index argument (3) and not port.port_idx, so the plain cases with
    // port_idx 1 still read "Port 3". The MAC 0a5a20000002 gets colons.
    const std::string title = "Port 3 on QSW-8 (0a:5a:20:00:00:02)\n";
    const std::string plain_rows =
        "  Name:       -\n  Link:       down\n  Speed:      down\n  Media:      -\n  PoE:        not "
        "supported\n";
    const DetailCase cases[] = {
        {"poe", poe,
         title +
             "  Name:       Camera\n  Link:       up\n  Speed:      100HD\n  Media:      GE\n  PoE:        "
             "4.6W\n"
             "  PoE mode:   auto\n  PoE class:  -\n  Voltage:    53.50 V\n  Attached:   02:5a:10:00:00:07\n"},
        {"disconnected", plain, title + plain_rows + "  Attached:   - (last seen 02:5a:10:00:00:08)\n"},
        {"unknown", unknown, title + plain_rows + "  Attached:   unknown (last seen 02:5a:10:00:00:09)\n"},
        {"no mac", no_mac, title + plain_rows + "  Attached:   -\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(port_detail_text(device, c.port, 3, false), c.text) << c.what;

    // Colour: bold title, dim labels, values plain.
    const std::string styled = port_detail_text(device, no_mac, 3, true);
    // Label padding stays inside the dim span ("Attached: "), with two plain spaces after it, so
    // the value starts in the same column as "  Attached:   -" without colour.
    EXPECT_EQ(styled.substr(0, styled.find('\n')), "\x1b[1mPort 3 on QSW-8 (0a:5a:20:00:00:02)\x1b[0m");
    EXPECT_NE(styled.find("  \x1b[2mAttached: \x1b[0m  -\n"), std::string::npos);
}

// Every key is present: missing device labels become "-", while missing port values become null.
// An infinite poe_power also becomes null. attached_mac is null because connected is false, yet
// the last-seen MAC is kept. up is false on a default entry.
TEST(PortDetailJson, TwentySevenKeysWithNulls) {
    api::DeviceWithPorts device;  // no name, model or MAC
    api::PortEntry port;
    port.port_idx = 4;
    port.poe_power = std::numeric_limits<double>::infinity();
    port.poe_current = 12.5;
    port.tx_errors = 3;
    port.last_connection = api::LastConnection{"02:5a:10:00:00:08", false, std::nullopt};

    const auto object = port_detail_json(device, port);
    EXPECT_EQ(object.size(), 27u);
    EXPECT_EQ(object["device_name"], "-");
    EXPECT_EQ(object["device_mac"], "-");
    EXPECT_EQ(object["attached_connected"], false);
    EXPECT_EQ(object["attached_last_seen_mac"], "02:5a:10:00:00:08");
    EXPECT_TRUE(object["attached_mac"].is_null());
    EXPECT_TRUE(object["poe_power"].is_null());
    EXPECT_EQ(object["poe_current"], 12.5);
    EXPECT_TRUE(object["poe_voltage"].is_null());
    EXPECT_EQ(object["tx_errors"], 3);
    EXPECT_TRUE(object["rx_errors"].is_null());
    EXPECT_EQ(object["port_idx"], 4);
    EXPECT_EQ(object["up"], false);
    EXPECT_TRUE(object["autoneg"].is_null());

    // What the command schema tells agents matches what the command prints.
    std::set<std::string> keys, names;
    // Compares the key set with schema::fields::ports_show, so a key added or renamed in only one
    // of the two places fails here.
    for (const auto& [key, value] : object.items()) keys.insert(key);
    for (const auto& field : schema::fields::ports_show) names.emplace(field.name);
    EXPECT_EQ(keys, names);
}

}  // namespace
}  // namespace quarn::commands
