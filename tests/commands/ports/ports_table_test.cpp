/*
 * Checks the pieces of the port table: the per-port cell texts, PortList rows and device labels,
 * JSON rows with optional field selection, device lookup by MAC, the device column width, and the
 * printed plain and find tables. list_of builds a PortList with a chosen fallback device name, and
 * port builds an entry that is always full duplex. Printed output goes through OutputCapture: the
 * table lands on stdout, and the port count goes to stderr after a blank line unless quiet. A
 * terminal stdout turns on colour.
 */
#include "commands/ports/ports_table.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "api/types/mac.hpp"
#include "commands/ports/ports_table_cells.hpp"
#include "commands/ports/ports_table_rows.hpp"
#include "support/output_capture.hpp"

namespace quarn::commands {
namespace {

using api::DeviceWithPorts;
using api::PortEntry;
using testing::CaptureOptions;
using testing::OutputCapture;

// default_name is the device label used when a device has neither a name nor a model.
api::PortList list_of(const std::vector<DeviceWithPorts>& devices, std::string_view default_name = "-") {
    api::PortList list(default_name);
    for (const auto& device : devices) list.add(device);
    return list;
}

// full_duplex is fixed to true, so an up port with a speed reads "<speed>FD".
PortEntry port(std::uint32_t idx, std::string name, bool up,
               std::optional<std::uint32_t> speed = std::nullopt) {
    PortEntry p;
    p.port_idx = idx;
    p.name = std::move(name);
    p.up = up;
    p.speed = speed;
    p.full_duplex = true;
    return p;
}

// A down link reads "down" whatever its speed. An up link without a speed reads "up". Otherwise
// the text is speed plus FD or HD.
TEST(PortCells, SpeedText) {
    struct Case {
        bool up;
        std::optional<std::uint32_t> speed;
        bool full_duplex;
        std::string expected;
    };
    for (const auto& c : std::vector<Case>{{false, 1000, true, "down"},
                                           {true, std::nullopt, true, "up"},
                                           {true, 1000, true, "1000FD"},
                                           {true, 100, false, "100HD"}}) {
        PortEntry p;
        p.up = c.up;
        p.speed = c.speed;
        p.full_duplex = c.full_duplex;
        EXPECT_EQ(speed_text(p), c.expected) << c.expected;
    }
}

// Enabled with a positive finite power gives one decimal plus W (4.56 gives 4.6W, 15 gives 15.0W).
// Zero, negative, NaN or absent power gives "on". Disabled but capable gives "off", and neither
// gives "-".
TEST(PortCells, PoeText) {
    struct Case {
        bool enable;
        bool capable;
        std::optional<double> power;
        std::string expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const auto& c : std::vector<Case>{{true, true, 0.0, "on"},
                                           {true, true, 4.56, "4.6W"},
                                           {true, true, 15.0, "15.0W"},
                                           {true, true, -1.0, "on"},
                                           {true, true, nan, "on"},
                                           {true, true, std::nullopt, "on"},
                                           {false, true, 4.0, "off"},
                                           {false, false, std::nullopt, "-"}}) {
        PortEntry p;
        p.poe_enable = c.enable;
        p.port_poe = c.capable;
        p.poe_power = c.power;
        EXPECT_EQ(poe_text(p), c.expected) << c.expected;
    }
}

// Without last_connection there is no last-seen MAC. The MAC is normalised to lower-case colon
// form and becomes attached_mac only while connected is true.
TEST(PortCells, Attachment) {
    PortEntry p;
    EXPECT_FALSE(port_attachment(p).last_seen_mac);
    p.last_connection = api::LastConnection{"AABBCCDDEEFF", true, std::nullopt};
    auto a = port_attachment(p);
    EXPECT_EQ(a.attached_mac, "aa:bb:cc:dd:ee:ff");
    EXPECT_EQ(a.last_seen_mac, "aa:bb:cc:dd:ee:ff");
    p.last_connection->connected = false;
    a = port_attachment(p);
    EXPECT_FALSE(a.attached_mac);
    EXPECT_EQ(a.connected, false);
}

// Fields are given as {mac, name, model, port_table}. The ports come to 2 + 1 + 1 + 0 = 4 rows,
// since the device with an empty table adds none. rows[2] is the device without a MAC or name
// ("-", then model QSW-8). rows[3] has neither name nor model, so it takes the default name.
TEST(PortRows, LabelsFallBackAndEmptyTablesGiveNoRows) {
    std::vector<DeviceWithPorts> devices(4);
    devices[0] = {"AA-BB-CC-00-00-01", "Core", "QSW-24", {port(1, "a", true), port(2, "b", false)}};
    devices[1] = {std::nullopt, std::nullopt, "QSW-8", {port(1, "c", true)}};
    devices[2] = {"aabbcc000003", std::nullopt, std::nullopt, {port(1, "d", true)}};
    devices[3] = {"aabbcc000004", "No ports", "QAP", {}};

    const auto list = list_of(devices, "Device");
    const auto rows = list.ports();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(list.device_mac(rows[0]), "aa:bb:cc:00:00:01");
    EXPECT_EQ(list.device_name(rows[0]), "Core");
    EXPECT_EQ(list.text(rows[1].name), "b");
    EXPECT_EQ(list.device_mac(rows[2]), "-");
    EXPECT_EQ(list.device_name(rows[2]), "QSW-8");
    EXPECT_EQ(list.device_name(rows[3]), "Device");
    const auto dashed = list_of(devices);
    EXPECT_EQ(dashed.device_name(dashed.ports()[3]), "-");

    // An empty name is kept as it is; only an absent name falls back.
    DeviceWithPorts empty_name{"x", "", "model", {}};
    EXPECT_EQ(api::device_labels(empty_name, "Device").name, "");
}

// The dump lists keys alphabetically. The infinite poe_power, absent media and absent rx_bytes
// become null, and PoE flags left at their defaults read false.
TEST(PortRows, JsonRowAndSelection) {
    DeviceWithPorts device{"aabbcc000001", "Core", std::nullopt, {port(3, "Uplink", true, 1000)}};
    device.port_table[0].poe_power = std::numeric_limits<double>::infinity();
    device.port_table[0].tx_bytes = 10;
    const auto list = list_of({device}, "Device");
    const auto json = port_list_rows(list, list.ports());
    ASSERT_EQ(json.size(), 1u);
    EXPECT_EQ(json[0].dump(),
              R"({"device_mac":"aa:bb:cc:00:00:01","device_name":"Core","full_duplex":true,"media":null,)"
              R"("name":"Uplink","poe_enable":false,"poe_power":null,"port_idx":3,"port_poe":false,)"
              R"("rx_bytes":null,"speed":1000,"tx_bytes":10,"up":true})");
    const auto selected = port_list_rows(list, list.ports(), FieldSelection{"port_idx", "up"});
    EXPECT_EQ(selected[0].dump(), R"({"port_idx":3,"up":true})");
}

// Both the device MACs and the query are normalised before comparing. The first match wins
// ("first" over "second"), a device without a MAC is passed over, and no match gives an empty
// result.
TEST(PortRows, FindDeviceWithPortsNormalisesBothSides) {
    std::vector<DeviceWithPorts> devices(3);
    devices[0] = {std::nullopt, "no mac", std::nullopt, {}};
    devices[1] = {"AA-BB-CC-DD-EE-FF", "first", std::nullopt, {}};
    devices[2] = {"aa:bb:cc:dd:ee:ff", "second", std::nullopt, {}};
    auto found = take_by_mac(devices, "aabbccddeeff");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "first");
    EXPECT_FALSE(take_by_mac(devices, "000000000000"));
}

// The width is the longest device label plus 2, never below 8. "Short" gives 8 and 20 x's give 22.
// Only the rows passed count, so first(1) gives 8 again. Width counts display columns, not bytes:
// 17 columns give 19.
TEST(PortTable, DeviceColumnWidth) {
    const api::PortList none;
    EXPECT_EQ(device_column_width(none, none.ports()), 8u);
    std::vector<DeviceWithPorts> devices(2);
    devices[0] = {"a", "Short", std::nullopt, {port(1, "p", true)}};
    devices[1] = {"b", std::string(20, 'x'), std::nullopt, {port(1, "p", true)}};
    const auto first = list_of({devices[0]});
    EXPECT_EQ(device_column_width(first, first.ports()), 8u);
    const auto both = list_of(devices);
    EXPECT_EQ(device_column_width(both, both.ports()), 22u);
    EXPECT_EQ(device_column_width(both, both.ports().first(1)), 8u);  // only the ports given count
    devices[1].name = "Büro-Schalter-Süd";                            // 17 columns, more bytes
    const auto wide = list_of(devices);
    EXPECT_EQ(device_column_width(wide, wide.ports()), 19u);
}

// Port 1 has tx 1536 bytes, shown as "1.5 KB", and rx 5, shown as "5 B", but no PoE ("-"). Port 2
// is down with PoE capable but not enabled ("off") and has no byte counts ("-").
std::vector<DeviceWithPorts> sample_switch() {
    std::vector<DeviceWithPorts> devices(1);
    devices[0] = {
        "aabbcc000001", "Core", "QSW-24", {port(1, "Uplink", true, 1000), port(2, "Port 2", false, 100)}};
    devices[0].port_table[0].tx_bytes = 1536;
    devices[0].port_table[0].rx_bytes = 5;
    devices[0].port_table[1].port_poe = true;
    return devices;
}

TEST(PortTable, PlainTableWithoutDeviceColumn) {
    const auto list = list_of(sample_switch(), "Device");
    const auto rows = list.ports();
    OutputCapture capture;
    // The arguments are the list, the rows, the count, whether to show the Device column, that
    // column's width and the output context. With the column off, the rule is 70 dashes.
    ASSERT_TRUE(print_port_table_plain(list, rows, rows.size(), false, device_column_width(list, rows),
                                       OutputContext{}));
    EXPECT_EQ(capture.out(),
              "Port   Name             Link   Speed      PoE              TX         RX\n"
              "----------------------------------------------------------------------\n"
              " 1     Uplink           up     1000FD     -            1.5 KB        5 B\n"
              " 2     Port 2           down   down       off               -          -\n");
    EXPECT_EQ(capture.err(), "\n2 ports\n");
}

TEST(PortTable, DeviceAndConnectedColumnsOneRowQuietAndColour) {
    auto devices = sample_switch();
    devices[0].port_table.resize(1);
    const auto list = list_of(devices);
    const auto rows = list.ports();
    {
        OutputCapture capture;
        // The find table adds Device and Connected columns (88 dashes), one bool per row. A count
        // of 1 gives the singular "1 port".
        ASSERT_TRUE(print_port_find_table(list, rows, 1, 8, std::vector<bool>{true}, OutputContext{}));
        EXPECT_EQ(
            capture.out(),
            "Device   Port   Name             Link   Speed      PoE              TX         RX Connected\n" +
                std::string(88, '-') +
                "\n Core     1     Uplink           up     1000FD     -            1.5 KB        5 B yes     "
                " \n");
        EXPECT_EQ(capture.err(), "\n1 port\n");
    }
    {
        OutputCapture capture(CaptureOptions{.stdout_terminal = true});
        // quiet drops the count line from stderr. A terminal stdout colours the header and link
        // cells.
        ASSERT_TRUE(print_port_table_plain(list, rows, 1, false, 8, OutputContext{.quiet = true}));
        EXPECT_NE(capture.out().find("\x1b[32mup\x1b[39m    "), std::string::npos) << capture.out();
        EXPECT_EQ(capture.out().rfind("\x1b[1mPort ", 0), 0u);
        EXPECT_EQ(capture.err(), "");
    }
}

// On a terminal the Link and Connected cells colour only their word: the filling spaces lie
// outside the colour, so every column starts where it does without colour.
TEST(PortTable, ColourLeavesTheFillingSpacesOutside) {
    const auto list = list_of(sample_switch());
    const auto rows = list.ports();
    // Paired with the rows by position: true gives a coloured "yes", and false gives a dimmed "-".
    const std::vector<bool> connected{true, false};
    {
        OutputCapture capture(CaptureOptions{.stdout_terminal = true});
        ASSERT_TRUE(print_port_find_table(list, rows, 2, 8, connected, OutputContext{}));
        EXPECT_EQ(capture.out(),
                  "\x1b[1mDevice   Port   Name             Link   Speed      PoE              TX         RX "
                  "Connected\x1b[0m\n\x1b[2m" +
                      std::string(88, '-') +
                      "\x1b[0m\n"
                      " Core     1     Uplink           \x1b[32mup\x1b[39m     1000FD     -            1.5 KB"
                      "        5 B \x1b[32myes\x1b[39m      \n"
                      " Core     2     Port 2           \x1b[2mdown\x1b[0m   down       off               -"
                      "          - \x1b[2m-\x1b[0m        \n");
    }
    {
        OutputCapture capture(CaptureOptions{.stdout_terminal = true});
        ASSERT_TRUE(print_port_table_plain(list, rows, 2, false, 8, OutputContext{}));
        EXPECT_EQ(
            capture.out(),
            "\x1b[1mPort   Name             Link   Speed      PoE              TX         RX\x1b[0m\n"
            "\x1b[2m" +
                std::string(70, '-') +
                "\x1b[0m\n"
                " 1     Uplink           \x1b[32mup\x1b[39m     1000FD     -            1.5 KB        5 B\n"
                " 2     Port 2           \x1b[2mdown\x1b[0m   down       off               -          -\n");
    }
}

TEST(PortTable, NoRowsGivesHeaderRuleAndZeroCount) {
    OutputCapture capture;
    const api::PortList none;
    // No rows and the Device column on: the header and a 78-dash rule still print, and the count
    // reads "0 ports".
    ASSERT_TRUE(print_port_table_plain(none, {}, 0, true, 8, OutputContext{}));
    EXPECT_EQ(capture.out(),
              "Device   Port   Name             Link   Speed      PoE              TX         RX\n" +
                  std::string(78, '-') + "\n");
    EXPECT_EQ(capture.err(), "\n0 ports\n");
}

}  // namespace
}  // namespace quarn::commands
