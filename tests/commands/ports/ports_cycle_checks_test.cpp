// The PoE checks of `ports cycle` and the detail shown before its question.
#include "commands/ports/ports_cycle_checks.hpp"

#include <gtest/gtest.h>

namespace quarn::commands {
namespace {

// The index is fixed at 5 so every message names port 5; only the three PoE inputs vary.
api::PortEntry poe_port(bool port_poe, std::optional<std::string> mode, bool enable) {
    api::PortEntry p;
    p.port_idx = 5;
    p.port_poe = port_poe;
    p.poe_mode = std::move(mode);
    p.poe_enable = enable;
    return p;
}

// The support check (port_poe) runs before the mode and enable checks, so a port without PoE
// always gets that message. Only a mode of exactly "off" counts as off; otherwise a false
// poe_enable fails.
TEST(CheckPoeCycle, FirstFailingCheckDecides) {
    const std::string no_poe =
        "Port 5 on aa:bb:cc:dd:ee:ff does not support PoE. Run `quarn ports list aa:bb:cc:dd:ee:ff` to see "
        "PoE-capable ports.";
    const std::string off = "PoE is administratively disabled on port 5 of aa:bb:cc:dd:ee:ff (poe_mode=off)";
    const std::string idle =
        "Port 5 on aa:bb:cc:dd:ee:ff is not currently delivering PoE (poe_enable=false), so there is no "
        "power to "
        "cycle.";
    const struct {
        api::PortEntry port;
        std::string conflict;  // empty: passes
    } cases[] = {
        {poe_port(false, "off", false), no_poe},
        {poe_port(false, std::nullopt, true), no_poe},
        {poe_port(true, "off", true), off},
        {poe_port(true, "OFF", false), idle},  // only "off" exactly is off
        {poe_port(true, " off", true), ""},
        {poe_port(true, "auto", false), idle},
        {poe_port(true, std::nullopt, false), idle},
        {poe_port(true, "auto", true), ""},  // power 0 is not consulted
    };
    for (const auto& c : cases) {
        // The device MAC is passed upper-case with dashes and must appear lower-case with colons
        // in each message.
        auto checked = check_poe_cycle(c.port, "AA-BB-CC-DD-EE-FF");
        if (c.conflict.empty()) {
            EXPECT_TRUE(checked) << c.port.poe_mode.value_or("<none>");
        } else {
            ASSERT_FALSE(checked);
            // The test requires the failure to be a Conflict specifically, not just any error.
            const auto* conflict = checked.error().get<api_error::Conflict>();
            ASSERT_NE(conflict, nullptr);
            EXPECT_EQ(conflict->text, c.conflict);
        }
    }
}

// Without port_idx the port number prints as "?", and a default port fails the support check. A
// string that is not a MAC is passed through unchanged.
TEST(CheckPoeCycle, PortWithoutIndexIsAQuestionMark) {
    api::PortEntry p;
    auto checked = check_poe_cycle(p, "not-a-mac");
    ASSERT_FALSE(checked);
    EXPECT_EQ(checked.error().get<api_error::Conflict>()->text,
              "Port ? on not-a-mac does not support PoE. Run `quarn ports list not-a-mac` to see PoE-capable "
              "ports.");
}

// The heading uses the device name, else its model, else "-", then the MAC normalised or "-". The
// second line shows the attached MAC, or "nothing attached" when there is no last connection or
// its flag is false. It then shows the power with at most two decimals (4.567 gives 4.57, 0 gives
// 0) and the class or "-".
TEST(CycleDetailText, LabelsAttachmentPowerAndClass) {
    api::DeviceWithPorts named;
    named.mac = "0A5A20000002";
    named.name = "Lobby Switch";
    named.model = "QSW-8";
    api::DeviceWithPorts model_only;
    model_only.model = "QSW-8";
    const api::DeviceWithPorts bare;

    api::PortEntry powered;
    powered.port_idx = 3;
    powered.poe_power = 4.567;
    powered.poe_class = "Class 4";
    powered.last_connection = api::LastConnection{"02-5A-10-00-00-07", true, std::nullopt};
    api::PortEntry seen_only;
    seen_only.port_idx = 4;
    seen_only.poe_power = 0.0;
    seen_only.last_connection = api::LastConnection{"02:5a:10:00:00:08", false, std::nullopt};
    api::PortEntry nothing;

    const struct {
        const api::DeviceWithPorts* device;
        const api::PortEntry* port;
        const char* text;
    } cases[] = {
        {&named, &powered,
         "Port 3 on Lobby Switch (0a:5a:20:00:00:02)\n  attached: 02:5a:10:00:00:07  \u2022  4.57 W  \u2022  "
         "Class 4"},
        {&model_only, &seen_only,
         "Port 4 on QSW-8 (-)\n  attached: nothing attached  \u2022  0 W  \u2022  -"},
        {&bare, &nothing, "Port ? on - (-)\n  attached: nothing attached  \u2022  0 W  \u2022  -"},
    };
    for (const auto& c : cases) EXPECT_EQ(cycle_detail_text(*c.device, *c.port), c.text);
}

// The escape sequence in the device name must not reach the returned text.
TEST(CycleDetailText, ControllerTextIsMadeSafeForTheTerminal) {
    api::DeviceWithPorts device;
    device.name = "Evil\x1b[2JSwitch";
    api::PortEntry p;
    p.port_idx = 1;
    const std::string text = cycle_detail_text(device, p);
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace quarn::commands
