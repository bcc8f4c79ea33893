/*
 * Checks how devices become JSON rows, text tables and detail views, and how a legacy device is
 * looked up by MAC. device builds a filled api::Device with a fixed MAC, IP, state and firmware,
 * and legacy_device builds a filled LegacyDevice. Default-built records show how missing fields
 * come out. print_devices runs under OutputCapture, so the table or JSON on stdout is checked
 * apart from the count line on stderr. devices_table_text and device_detail_text give the exact
 * strings.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "api/types/mac.hpp"
#include "commands/devices/devices_detail.hpp"
#include "commands/devices/devices_rows.hpp"
#include "commands/devices/devices_table.hpp"
#include "support/output_capture.hpp"

namespace quarn::commands {
namespace {

using api::Device;
using api::LegacyDevice;
using testing::CaptureOptions;
using testing::OutputCapture;

Device device(std::string name, std::string model) {
    return Device{"AABBCC000001", "10.0.0.2", std::move(name), std::move(model), "ONLINE", "7.1.66"};
}

TEST(DeviceRows, KeysValuesNullsAndSelection) {
    const std::vector<Device> devices{device("Core", "QSW-24"), Device{}};
    // Rows have six keys in key order, and a default Device gives null for each. The MAC stays as
    // stored: upper case, without separators.
    const auto rows = device_rows_plain(devices);
    EXPECT_EQ(
        rows[0].dump(),
        R"({"firmware":"7.1.66","ip":"10.0.0.2","mac":"AABBCC000001","model":"QSW-24","name":"Core","state":"ONLINE"})");
    EXPECT_EQ(rows[1].dump(),
              R"({"firmware":null,"ip":null,"mac":null,"model":null,"name":null,"state":null})");
    EXPECT_EQ(device_rows(devices, FieldSelection{"name", "mac"})[0].dump(),
              R"({"mac":"AABBCC000001","name":"Core"})");
}

TEST(DeviceRows, FindByMacIgnoresCaseAndSeparatorsFirstWins) {
    std::vector<LegacyDevice> devices(3);
    devices[1].mac = "aa:bb:cc:dd:ee:ff";
    devices[1].name = "first";
    devices[2].mac = "AABBCCDDEEFF";
    devices[2].name = "second";
    // devices[0] has no MAC and is skipped. The other two normalise to the same MAC, and the first
    // of them, at index 1, is returned.
    auto found = take_by_mac(devices, "aabbccddeeff");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "first");
    EXPECT_FALSE(take_by_mac(devices, "aabbccddee00"));
}

TEST(DevicesTable, EmptyListTextAndJson) {
    {
        OutputCapture capture;
        ASSERT_TRUE(print_devices({}, 0, OutputContext{.format = OutputFormat::Text}));
        EXPECT_EQ(capture.out(), "Name   Model   MAC                 IP              State      Firmware\n" +
                                     std::string(67, '-') + "\n");
        EXPECT_EQ(capture.err(), "\n0 devices\n");
    }
    {
        OutputCapture capture;
        ASSERT_TRUE(print_devices({}, 0, OutputContext{.format = OutputFormat::Json}));
        // JSON mode still writes the count line to stderr when quiet is off.
        EXPECT_EQ(capture.out(), "[]\n");
        EXPECT_EQ(capture.err(), "\n0 devices\n");
    }
}

TEST(DevicesTable, WidthsFollowLongestNameAndModelMissingValuesDash) {
    const std::vector<Device> devices{device("Office-Lab", "Q8"), Device{}};
    OutputCapture capture;
    // Office-Lab is 10 wide, six more than Name, so the rule grows from 67 to 73 dashes. Q8 is
    // shorter than Model, so that column keeps its width. quiet removes the count line, and the
    // table shows the MAC lower-cased with colons.
    ASSERT_TRUE(print_devices(devices, 2, OutputContext{.quiet = true, .format = OutputFormat::Text}));
    EXPECT_EQ(capture.out(),
              "Name         Model   MAC                 IP              State      Firmware\n" +
                  std::string(73, '-') +
                  "\n"
                  " Office-Lab  Q8      aa:bb:cc:00:00:01   10.0.0.2        ONLINE     7.1.66\n"
                  " -           -       -                   -               -          -\n");
    EXPECT_EQ(capture.err(), "");
}

TEST(DevicesTable, NonAsciiNamesStayAlignedAndControlTextIsMadeSafe) {
    const std::vector<Device> devices{device("Büro", "QSW"), device("Lab\x1b]0;x\a", "QSW")};
    const std::string text = devices_table_text(devices, false);
    // The removed sequence takes no room: the name column is as wide as "Büro".
    EXPECT_NE(text.find("\n Büro  QSW"), std::string::npos) << text;
    EXPECT_NE(text.find("\n Lab   QSW"), std::string::npos) << text;
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
}

TEST(DevicesTable, ColourOnTerminal) {
    const std::vector<Device> devices{device("Core", "QSW")};
    // With stdout as a terminal and default options the table is coloured: bold header and name,
    // dim rule and MAC.
    OutputCapture capture(CaptureOptions{.stdout_terminal = true});
    ASSERT_TRUE(print_devices(devices, 1, OutputContext{}));
    EXPECT_EQ(capture.out().rfind("\x1b[1mName ", 0), 0u);
    EXPECT_NE(capture.out().find("\x1b[2m-----"), std::string::npos);
    EXPECT_NE(capture.out().find(" \x1b[1mCore \x1b[0m"), std::string::npos);
    EXPECT_NE(capture.out().find("\x1b[2maa:bb:cc:00:00:01  \x1b[0m"), std::string::npos);
    EXPECT_EQ(capture.err(), "\n1 devices\n");
}

LegacyDevice legacy_device() {
    LegacyDevice d;
    d.mac = "AA:BB:CC:00:00:01";
    d.ip = "10.0.0.2";
    d.name = "Core";
    d.model = "QSW-24";
    d.state = 1;
    d.version = "7.1.66";
    d.uptime = 90061;
    d.num_sta = 12;
    return d;
}

TEST(DeviceDetail, FullView) {
    // 90061 seconds is 1 day, 1 hour, 1 minute and 1 second, and the view shows only days, hours
    // and minutes. State 1 reads as ONLINE.
    EXPECT_EQ(device_detail_text(legacy_device(), false),
              "Core\n"
              "  Model:     QSW-24\n"
              "  MAC:       aa:bb:cc:00:00:01\n"
              "  IP:        10.0.0.2\n"
              "  State:     ONLINE\n"
              "  Firmware:  7.1.66\n"
              "  Uptime:    1d 1h 1m\n"
              "  Clients:   12");
    // JSON keeps the MAC as stored and gives the version twice, under firmware and under version.
    EXPECT_EQ(
        device_detail_json(legacy_device()).dump(),
        R"({"firmware":"7.1.66","ip":"10.0.0.2","mac":"AA:BB:CC:00:00:01","model":"QSW-24","name":"Core",)"
        R"("num_sta":12,"state":"ONLINE","uptime":90061,"version":"7.1.66"})");
}

TEST(DeviceDetail, SparseDeviceAndUnknownStates) {
    LegacyDevice d;
    d.state = 7;
    // With no name the title is Device. Model, MAC, IP and State appear even when empty, while the
    // Firmware, Uptime and Clients lines are left out.
    EXPECT_EQ(device_detail_text(d, false),
              "Device\n  Model:     -\n  MAC:       -\n  IP:        -\n  State:     UNKNOWN");
    EXPECT_EQ(
        device_detail_json(d).dump(),
        R"({"firmware":null,"ip":null,"mac":null,"model":null,"name":null,"num_sta":null,"state":"UNKNOWN",)"
        R"("uptime":null,"version":null})");
    d.state.reset();
    // A missing state also reads UNKNOWN, just like the unrecognised 7.
    EXPECT_EQ(device_detail_json(d)["state"], "UNKNOWN");
    const std::string styled = device_detail_text(legacy_device(), true);
    EXPECT_EQ(styled.rfind("\x1b[1mCore\x1b[0m\n  \x1b[2mModel:   \x1b[0m  QSW-24", 0), 0u);
}

}  // namespace
}  // namespace quarn::commands
