// The live port view: rates from counter growth, the rate cells, the rows and the screen, and
// its keys.
#include "tui/port_view.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tui/port_view_loop.hpp"

namespace quarn::tui {
namespace {

using namespace std::chrono_literals;
using Time = std::chrono::steady_clock::time_point;

// Builds an entry that sets only the index, the link state and the two byte counters; every other
// field keeps its default.
api::PortEntry port(std::uint32_t index, bool up, std::optional<std::uint64_t> tx,
                    std::optional<std::uint64_t> rx) {
    api::PortEntry p;
    p.port_idx = index;
    p.up = up;
    p.tx_bytes = tx;
    p.rx_bytes = rx;
    return p;
}

// The number passed in is the refresh interval the footer shows after ↻, as 5 gives "↻ 5s"; the
// second device field is the name in the box title.
PortViewState with_ports(std::vector<api::PortEntry> ports) {
    auto state = new_port_view_state(2);
    state.device = api::DeviceWithPorts{"aa", "Core", std::nullopt, std::move(ports)};
    return state;
}

// Returns nullopt when the port has no rate entry at all, so "no rate" can be told apart from a
// rate of 0.
std::optional<double> tx_rate(const PortViewState& state, std::uint32_t index) {
    const auto found = state.rates.find(index);
    if (found == state.rates.end()) return std::nullopt;
    return found->second.tx_per_sec;
}

TEST(PortView, RatesFromCounterGrowth) {
    const Time t0{};
    auto state = with_ports({port(1, true, 1000, 500)});
    update_port_rates(state, t0);
    EXPECT_FALSE(tx_rate(state, 1));  // first fetch: no rate yet

    state.device->port_table[0] = port(1, true, 3000, 900);
    // (3000 - 1000) / 2 s = 1000 B/s sent and (900 - 500) / 2 s = 200 B/s received.
    update_port_rates(state, t0 + 2s);
    EXPECT_EQ(tx_rate(state, 1), 1000.0);
    EXPECT_EQ(state.rates[1].rx_per_sec, 200.0);

    // Unchanged counters keep the last rate until 180 s after the change, not at 180 s exactly.
    update_port_rates(state, t0 + 2s + 180s);
    EXPECT_EQ(tx_rate(state, 1), 1000.0);
    update_port_rates(state, t0 + 2s + 181s);
    EXPECT_FALSE(tx_rate(state, 1));

    // A counter that went down shows 0 (never a wrapped difference); the next fetch gives a
    // rate from the new base.
    state.device->port_table[0] = port(1, true, 10, 1900);
    // The received rate is taken from the sample of the last change at t0 + 2 s, not from the
    // unchanged fetches after it: (1900 - 900) / 198 s.
    update_port_rates(state, t0 + 200s);
    EXPECT_EQ(tx_rate(state, 1), 0.0);
    EXPECT_EQ(state.rates[1].rx_per_sec, 1000.0 / (200 - 2));
    state.device->port_table[0] = port(1, true, 110, 900);
    // The drop left 10 as the new base, so (110 - 10) / 1 s = 100.
    update_port_rates(state, t0 + 201s);
    EXPECT_EQ(tx_rate(state, 1), 100.0);

    // Down: the rate goes, totals stay; a port without counters loses its sample.
    state.device->port_table[0] = port(1, false, 500, 900);
    update_port_rates(state, t0 + 202s);
    EXPECT_FALSE(tx_rate(state, 1));
    state.device->port_table[0] = port(1, true, std::nullopt, 900);
    update_port_rates(state, t0 + 203s);
    EXPECT_FALSE(state.samples.contains(1));
}

// Rates under 1024 B/s are shown as whole bytes in grey, and from 1024 up in KB, MB or GB with one
// decimal in green. 1023.6 stays in B/s because the raw value is still under 1024, then rounds to
// "1024". NaN is shown as 0 B/s.
TEST(PortView, RateCells) {
    struct Case {
        std::optional<double> rate;
        std::string text;
        Color colour;
    };
    for (const auto& c : std::vector<Case>{{std::nullopt, "-", Color::DarkGrey},
                                           {0.5, "0 B/s", Color::DarkGrey},
                                           {std::nan(""), "0 B/s", Color::DarkGrey},
                                           {1023.6, "1024 B/s", Color::DarkGrey},
                                           {1024, "1.0 KB/s", Color::Green},
                                           {1572864, "1.5 MB/s", Color::Green},
                                           {1073741824.0 * 2.3, "2.3 GB/s", Color::Green}}) {
        const auto cell = rate_cell(c.rate);
        EXPECT_EQ(cell.text, c.text);
        EXPECT_EQ(cell.style.fg, c.colour) << c.text;
    }
}

// The cells come in a fixed order: index, name, link, speed with duplex, PoE, two further columns,
// then total sent and received. PoE power is shown with one decimal (4.56 gives 4.6W). A port that
// has PoE but does not enable it shows "off", and a port without full duplex shows HD. A down port
// shows "-" for its speed but keeps its byte totals.
TEST(PortView, Rows) {
    auto state = with_ports({});
    auto fast = port(1, true, 2048, 0);
    fast.speed = 2500;
    fast.full_duplex = true;
    fast.poe_enable = true;
    fast.poe_power = 4.56;
    auto slow = port(2, true, std::nullopt, std::nullopt);
    slow.speed = 100;
    slow.port_poe = true;
    auto down = port(3, false, 5, 5);
    down.speed = 1000;
    const auto texts = [&](const api::PortEntry& p) {
        std::vector<std::string> out;
        for (const auto& cell : port_view_row(p, state).cells) out.push_back(cell.text);
        return out;
    };
    EXPECT_EQ(texts(fast),
              (std::vector<std::string>{"1", "-", "● up", "2500 FD", "4.6W", "-", "-", "2.0 KB", "0 B"}));
    EXPECT_EQ(port_view_row(fast, state).cells[2].style.fg, Color::Green);
    EXPECT_EQ(texts(slow), (std::vector<std::string>{"2", "-", "● up", "100 HD", "off", "-", "-", "-", "-"}));
    EXPECT_EQ(port_view_row(slow, state).cells[3].style.fg, Color::Yellow);
    EXPECT_EQ(texts(down), (std::vector<std::string>{"3", "-", "○ down", "-", "-", "-", "-", "5 B", "5 B"}));
}

TEST(PortView, ScreenAndKeys) {
    auto state = new_port_view_state(5);
    // With no device fetched yet, the title falls back to "Device" with 0 ports, and the error is
    // shown in the footer after ⚠.
    state.error = "Not found: Device with MAC zz";
    Frame empty(100, 14);
    draw_port_view(empty, state);
    const auto text = empty.text();
    EXPECT_NE(text.find("╭ Device │ 0 ports "), std::string::npos);
    EXPECT_NE(text.find("No ports found (not a switch or router)"), std::string::npos);
    EXPECT_NE(empty.line(13).find(" q quit  ↑↓ scroll ⚠ Not found: Device with MAC zz   ↻ 5s"),
              std::string::npos)
        << empty.line(13);
    // Down before the first fetch does nothing; no ports past the end.
    EXPECT_FALSE(handle_port_view_key(state, Key::of(KeyCode::Down)));
    EXPECT_EQ(state.scroll, 0u);
    // With two ports, scrolling stops at index 1, so j and Down together move only one step;
    // likewise, two Ups return to 0 and go no lower.
    state = with_ports({port(1, true, 1, 1), port(2, true, 1, 1)});
    handle_port_view_key(state, Key::character(U'j', false, true));  // Alt+J counts as j
    handle_port_view_key(state, Key::of(KeyCode::Down));
    EXPECT_EQ(state.scroll, 1u);
    Frame frame(100, 14);
    draw_port_view(frame, state);
    EXPECT_NE(frame.text().find("╭ Core │ 2 ports "), std::string::npos);
    EXPECT_EQ(frame.text().find("│ 1    "), std::string::npos);  // scrolled past port 1
    EXPECT_NE(frame.line(1).find("Port  Name"), std::string::npos) << frame.line(1);
    handle_port_view_key(state, Key::of(KeyCode::Up));
    handle_port_view_key(state, Key::of(KeyCode::Up));
    EXPECT_EQ(state.scroll, 0u);
    // The return value tells whether the view should close: true for Esc and for the two
    // characters built with the first flag set, false for Q and for a bare c.
    EXPECT_FALSE(handle_port_view_key(state, Key::character(U'Q')));
    EXPECT_FALSE(handle_port_view_key(state, Key::character(U'c')));
    EXPECT_TRUE(handle_port_view_key(state, Key::character(U'q', true)));
    EXPECT_TRUE(handle_port_view_key(state, Key::character(U'c', true)));
    EXPECT_TRUE(handle_port_view_key(state, Key::of(KeyCode::Esc)));
}

TEST(PortView, ShortTerminalsKeepTheFooter) {
    struct Case {
        int height;
        std::size_t rows;  // port rows shown
    };
    // Every 3 rows of height taken away cost 3 port rows, until at 5 rows or fewer none are left.
    // The footer stays on the last line at every height.
    for (const Case c : {Case{14, 9}, Case{11, 6}, Case{8, 3}, Case{5, 0}, Case{2, 0}, Case{1, 0}}) {
        SCOPED_TRACE(c.height);
        std::vector<api::PortEntry> ports;
        // Twenty ports are more than any of these heights can show, so the count measures the
        // space left, not the list.
        for (std::uint32_t i = 1; i <= 20; ++i) ports.push_back(port(i, true, 1, 1));
        const auto state = with_ports(std::move(ports));
        Frame frame(100, c.height);
        draw_port_view(frame, state);
        EXPECT_TRUE(frame.line(c.height - 1).starts_with(" q quit  ↑↓ scroll")) << frame.text();
        std::size_t rows = 0;
        // Every port is up, so each line holding "● up" is one port row.
        for (int y = 0; y < frame.height(); ++y) rows += frame.line(y).find("● up") != std::string::npos;
        EXPECT_EQ(rows, c.rows) << frame.text();
    }
}

}  // namespace
}  // namespace quarn::tui
