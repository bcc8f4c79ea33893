// Dashboard drawing, read back from the frame as text (and the styles where they carry meaning).
#include "tui/dashboard_draw.hpp"

#include <gtest/gtest.h>

#include "tui/dashboard_fixture.hpp"

namespace quarn::tui {
namespace {

using testing::client;
using testing::device;
using testing::snapshot;

// Searches for a substring, measured in bytes.
bool has(const std::string& screen, const std::string& text) {
    return screen.find(text) != std::string::npos;
}

// Renders the whole dashboard into a fresh frame and returns it as text. The default size is
// 120×30.
std::string draw(const DashboardState& state, int width = 120, int height = 30) {
    Frame frame(width, height);
    draw_dashboard(frame, state);
    return frame.text();
}

// The column of a text in the frame's line that holds it, or -1.
std::pair<int, int> find(const Frame& frame, const std::string& text) {
    // The column is counted with text_columns on the text before the match, not as a byte offset.
    // This lets multi-byte glyphs such as "●" or "│" count as one column, so the result can index
    // frame.cell(x, y).
    for (int y = 0; y < frame.height(); ++y) {
        const std::string line = frame.line(y);
        const auto at = line.find(text);
        if (at != std::string::npos) return {text_columns(line.substr(0, at)), y};
    }
    return {-1, -1};
}

// A dashboard fed with three clients (a named wireless phone, a wired one named "-", and one with
// no name, address or MAC) and two devices (an online access point and one in state 7). It also
// sets system info and health entries.
DashboardState loaded() {
    auto state = new_dashboard_state();
    auto phone = client("id-1", "Phone", "10.0.0.5", "aa:bb:cc:dd:ee:01", 2048, 0);
    phone.signal = -61;
    // Written with hyphens, while the device's MAC uses colons. The test still expects "Hall AP"
    // as the phone's connection.
    phone.ap_mac = "11-11-11-11-11-02";
    auto printer = client("id-2", "-", "10.0.0.6", "AABBCCDDEE02", 0, 0);
    printer.is_wired = true;
    printer.signal = -40;
    auto lost = client("id-3", std::nullopt, std::nullopt, std::nullopt, 7, std::nullopt);
    lost.signal = 5;
    auto ap = device("11:11:11:11:11:02", "Hall AP", "qap");
    ap.state = 1;
    ap.num_sta = 4;
    auto odd = device("11:11:11:11:11:03", std::nullopt);
    odd.state = 7;
    auto snap = snapshot({phone, printer, lost}, {ap, odd});
    // An uptime of 90061 s is 86400 + 3600 + 60 + 1, which the header shows as "Up 1d 1h 1m".
    snap.sysinfo = api::SysInfo{"gw", "9.0.114", std::nullopt, 90061};
    snap.host_system = api::HostSystem{"updateAvailable", std::nullopt};
    // The third entry repeats "WLAN" in capitals with no status. The header is expected to show it
    // as a bare "● WLAN".
    snap.health = std::vector<api::HealthSubsystem>{
        {"wan", "ok", std::nullopt, std::nullopt, std::nullopt, "1.2.3.4", std::nullopt},
        {"wlan", "warning", 7, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"WLAN", std::nullopt, 1, 1, 1, std::nullopt, std::nullopt}};
    apply_snapshot(state, std::move(snap));
    return state;
}

// Before any snapshot arrives, only a centred box is drawn. At 40×9 that is three blank rows, a
// three-row box, then three blank rows.
TEST(DashboardDraw, ConnectingBoxWhileLoading) {
    const auto screen = draw(new_dashboard_state(), 40, 9);
    EXPECT_EQ(screen,
              "\n\n\n"
              "╭──────────────────────────────────────╮\n"
              "│      Connecting to controller…       │\n"
              "╰──────────────────────────────────────╯\n"
              "\n\n\n");
}

TEST(DashboardDraw, HeaderPanelsAndFooter) {
    const auto state = loaded();
    Frame frame(120, 30);
    draw_dashboard(frame, state);
    const auto screen = frame.text();
    // Either form of the header is accepted, with or without the box corners around the title.
    EXPECT_TRUE(has(frame.line(0), "╭ gw v9.0.114 │ Up 1d 1h 1m ╮") ||
                has(frame.line(0), " gw v9.0.114 │ Up 1d 1h 1m "));
    EXPECT_TRUE(has(frame.line(1), "  ● WAN (1.2.3.4)  ● WLAN (0 AP, 7 sta)  ● WLAN  ⬆ Update available"))
        << frame.line(1);
    const auto [hx, hy] = find(frame, "● WLAN (0");
    EXPECT_EQ(frame.cell(hx, hy).style.fg, Color::Yellow);  // a status other than "ok"
    EXPECT_EQ(frame.cell(3, 1).style.fg, Color::Green);
    // "[1/3]" is the selected row out of three clients. The list is sorted by total traffic,
    // descending.
    EXPECT_TRUE(has(screen, " Clients (3) [1/3] │ sort: total ↓ "));
    EXPECT_TRUE(has(screen, "⌐ aa:bb:cc:dd:ee:02"));  // a name of "-" shows the MAC
    EXPECT_TRUE(has(screen, "◦ Phone"));
    EXPECT_TRUE(has(screen, "Hall AP"));  // the access point's name as connection
    EXPECT_TRUE(has(screen, "▂▄░░"));
    EXPECT_TRUE(has(screen, "░░░░"));
    // The phone's 2048 bytes are expected to show as "2.0 KB".
    EXPECT_TRUE(has(screen, "2.0 KB"));
    EXPECT_TRUE(has(screen, " Devices (2) "));
    EXPECT_TRUE(has(screen, "● ONLINE"));
    // The device with state 7 is expected to show as "● UNKNOWN", and the one with state 1 as "●
    // ONLINE".
    EXPECT_TRUE(has(screen, "● UNKNOWN"));
    EXPECT_TRUE(has(frame.line(29), " q quit s sort / filter enter details tab switch panel"));
    // The third client has no address and no ESSID: "?" for its connection.
    const auto [x, y] = find(frame, "◦ -");
    ASSERT_GE(y, 0);
    EXPECT_TRUE(has(frame.line(y), "?"));
    // Selection background on the focused panel's selected row only.
    const auto [px, py] = find(frame, "◦ Phone");
    EXPECT_EQ(frame.cell(px, py).style.bg, Color::Selection);
    const auto [dx, dy] = find(frame, "● ONLINE");
    EXPECT_EQ(frame.cell(dx, dy).style.bg, Color::Default);
    EXPECT_EQ(frame.cell(dx, dy).style.fg, Color::Green);
    // Idle client dims; the wired client's signal is never shown.
    const auto [wx, wy] = find(frame, "⌐ aa:bb");
    EXPECT_EQ(frame.cell(wx, wy).style, fg(Color::DarkGrey));
    EXPECT_FALSE(has(frame.line(wy), "▂▄▆█"));
}

// Both devices and health are given as error values. The test checks that each panel shows its own
// fallback text instead of failing the whole screen.
TEST(DashboardDraw, EmptyAndFailedLists) {
    auto state = new_dashboard_state();
    auto snap = snapshot({});
    snap.devices = std::unexpected(std::string("HTTP error: refused"));
    snap.health = std::unexpected(std::string("Not found"));
    apply_snapshot(state, std::move(snap));
    auto screen = draw(state);
    EXPECT_TRUE(has(screen, "health unavailable"));
    // With no system info, the header falls back to "-" for both version and uptime.
    EXPECT_TRUE(has(screen, "Quarn Controller v- │ Up -"));
    EXPECT_TRUE(has(screen, " Clients (0) │ sort: total ↓ "));
    EXPECT_TRUE(has(screen, "No clients connected"));
    EXPECT_TRUE(has(screen, " Devices (unavailable) "));
    EXPECT_TRUE(has(screen, "Could not read the device list: HTTP error: refused"));
    // A filter that matches nothing gets a different message from an empty list, and the filter is
    // shown in the panel's title.
    state.filter = "pho";
    EXPECT_TRUE(has(draw(state), "No clients match filter"));
    EXPECT_TRUE(has(draw(state), "│ filter: pho "));
}

TEST(DashboardDraw, FooterMessages) {
    auto state = loaded();
    // The footer is expected to flatten the newline into a space.
    state.last_error = "API error: boom\nsecond line";
    state.status_line = std::make_pair(std::string("Kicked aa:bb"), Clock::now());
    Frame frame(160, 30);
    draw_dashboard(frame, state);
    EXPECT_TRUE(has(frame.line(29), " ⚠ API error: boom second line  ✓ Kicked aa:bb")) << frame.line(29);
    state.filter_editing = true;
    state.filter = "ph";
    Frame typing(160, 30);
    draw_dashboard(typing, state);
    // While the filter is being edited, the footer shows the prompt and its keys, keeps the error,
    // and drops the status message.
    EXPECT_TRUE(has(typing.line(29), " filter: ph▌  esc clear enter apply ⚠ API error"));
    EXPECT_FALSE(has(typing.line(29), "Kicked"));
}

TEST(DashboardDraw, Popups) {
    auto state = loaded();
    state.overlay = overlay::ClientDetail{"id-1"};
    auto screen = draw(state);
    EXPECT_TRUE(has(screen, "╭ Phone "));
    EXPECT_TRUE(has(screen, "MAC        aa:bb:cc:dd:ee:01"));
    EXPECT_TRUE(has(screen, "Signal     -61 dBm"));
    EXPECT_TRUE(has(screen, "AP         Hall AP"));
    EXPECT_TRUE(has(screen, "AP Lock    Off  (a to lock)"));
    EXPECT_TRUE(has(screen, " esc back k kick b block a lock to AP "));

    state.overlay = overlay::ClientDetail{"gone"};
    EXPECT_TRUE(has(draw(state), "This client is no longer connected"));
    // The device is looked up by its MAC without separators, while the device itself was created
    // with colons.
    state.overlay = overlay::DeviceDetail{"111111111102"};
    screen = draw(state);
    EXPECT_TRUE(has(screen, "State      ONLINE"));
    EXPECT_TRUE(has(screen, " esc back r restart l locate "));
    state.locating["111111111102"] = true;
    EXPECT_TRUE(has(draw(state), " l stop locate "));
    // The last field selects the second AP, which has the name "-". The picker is expected to show
    // its MAC with colons as "11:11:11:11:11:09".
    state.overlay = overlay::ApPicker{"id-1", {{"11:11:11:11:11:02", "Hall AP"}, {"111111111109", "-"}}, 1};
    screen = draw(state);
    EXPECT_TRUE(has(screen, "╭ Lock Phone to AP "));
    EXPECT_TRUE(has(screen, "  Hall AP ◂ connected"));
    EXPECT_TRUE(has(screen, "▸ -"));
    EXPECT_TRUE(has(screen, "11:11:11:11:11:09"));
    state.overlay = overlay::ApPicker{"id-1", {}, 0};
    EXPECT_TRUE(has(draw(state), "No access points to lock this client to"));

    // A 40-byte question gives a box 46 columns wide.
    const std::string question(39, 'x');
    // The question is 39 × 'x' + "?" = 40 bytes. The expected width of 46 columns is 40 plus 6 for
    // borders and padding.
    state.overlay = overlay::Confirm{question + "?", Quit{}};
    Frame frame(120, 30);
    draw_dashboard(frame, state);
    const auto [x, y] = find(frame, question);
    ASSERT_GE(y, 0);
    const std::string top = frame.line(y - 1);
    const auto start = top.find("╭ Confirm ");
    ASSERT_NE(start, std::string::npos);
    // Columns from "╭" to the end, minus columns from "╮" to the end, plus 1, gives the box's
    // width including both corners.
    EXPECT_EQ(
        text_columns(top.substr(start)) - text_columns(top.substr(start + top.substr(start).find("╮"))) + 1,
        46);
}

TEST(DashboardDraw, DetailPopupsShrinkOnSmallTerminals) {
    auto state = loaded();
    state.overlay = overlay::ClientDetail{"id-1"};
    Frame frame(30, 8);
    draw_overlay(frame, state);
    const std::string top = frame.line(2);
    // The 26-column box centred in 30 columns leaves a margin of (30 − 26) / 2 = 2 columns. The
    // top border is on row 2 and the bottom on row 5.
    EXPECT_EQ(text_columns(top), 2 + 26);  // 26 wide, centred
    EXPECT_EQ(frame.line(5).find("╰"), 2u);
}

TEST(DashboardDraw, ShortTerminalsKeepTheFooterAndTheDevices) {
    struct Case {
        int width;
        int height;
        std::size_t devices;
        std::size_t devices_shown;
    };
    // Each case gives the terminal size, the device count and how many devices should fit. For
    // example, at 100×11 only 4 of 5 devices fit, and at a height of 5 or less none do, while the
    // footer still keeps the last row.
    const Case cases[] = {
        {100, 17, 5, 5}, {80, 24, 7, 7},  {120, 30, 2, 2}, {100, 13, 5, 5}, {100, 12, 5, 5},
        {100, 11, 5, 4}, {100, 10, 5, 3}, {100, 5, 5, 0},  {100, 2, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " with " +
                     std::to_string(c.devices) + " devices");
        std::vector<api::LegacyClient> clients;
        // There are 30 clients, so the client list always overflows. Their totals, 1000 − i, are
        // all different, so the order is fixed.
        for (int i = 10; i < 40; ++i)
            clients.push_back(client("id-" + std::to_string(i), "Client " + std::to_string(i), std::nullopt,
                                     "aa:bb:cc:dd:ee:" + std::to_string(i), 1000 - i, 0));
        std::vector<api::LegacyDevice> devices;
        for (std::size_t i = 0; i < c.devices; ++i)
            devices.push_back(device("aa:bb:cc:00:00:0" + std::to_string(i), "Dev " + std::to_string(i)));
        auto state = new_dashboard_state();
        apply_snapshot(state, snapshot(std::move(clients), std::move(devices)));
        Frame frame(c.width, c.height);
        draw_dashboard(frame, state);
        const std::string screen = frame.text();
        // The footer keeps the last row.
        EXPECT_TRUE(frame.line(c.height - 1).starts_with(" q quit s sort")) << screen;
        std::size_t shown = 0;
        for (std::size_t i = 0; i < c.devices; ++i) shown += has(screen, "Dev " + std::to_string(i)) ? 1 : 0;
        EXPECT_EQ(shown, c.devices_shown) << screen;
        // As many client rows as the selection keeps in view.
        std::size_t client_rows = 0;
        for (int y = 0; y < frame.height(); ++y) client_rows += has(frame.line(y), "Client ") ? 1 : 0;
        // Ties the drawing to client_rows_available, which is the count the selection keeps in
        // view. At 17 rows with 5 devices that is 0, so no "Client " row is drawn.
        EXPECT_EQ(client_rows, client_rows_available(c.height, c.devices)) << screen;
    }
}

TEST(DashboardDraw, RowsAvailableForClients) {
    EXPECT_EQ(client_rows_available(30, 5), 13u);
    EXPECT_EQ(client_rows_available(17, 5), 0u);
    EXPECT_EQ(client_rows_available(5, 0), 0u);
}

}  // namespace
}  // namespace quarn::tui
