/*
 * Keeps per-port byte-counter samples for one device, turns their growth into transmit and receive
 * rates, and draws the ports as a scrollable table with a key-hint footer. update_port_rates must
 * run after each new device read, because the rates map it fills is what port_view_row looks up by
 * port index; a port without an index gets no rate. Rates and sizes use 1024-based units.
 */
#include "tui/port_view.hpp"

#include <charconv>
#include <cmath>

#include "api/types/display.hpp"
#include "tui/dashboard_draw.hpp"

namespace quarn::tui {

PortViewState new_port_view_state(std::uint64_t interval_secs) {
    PortViewState state;
    state.interval_secs = interval_secs;
    return state;
}

void update_port_rates(PortViewState& state, std::chrono::steady_clock::time_point now) {
    // Without a device read there are no counters, so samples and rates stay as they are.
    if (!state.device) return;
    for (const auto& port : state.device->port_table) {
        if (!port.port_idx) continue;
        const std::uint32_t index = *port.port_idx;
        // A port that stops reporting counters loses its sample and rate, so its next rate starts
        // from a fresh sample.
        if (!port.tx_bytes || !port.rx_bytes) {
            state.samples.erase(index);
            state.rates.erase(index);
            continue;
        }
        const std::uint64_t tx = *port.tx_bytes, rx = *port.rx_bytes;
        // A down port shows no rate but keeps a fresh sample, so the first rate after it comes
        // back up is measured from the last read taken while it was down.
        if (!port.up) {
            state.rates.erase(index);
            state.samples[index] = PortSample{tx, rx, now};
            continue;
        }
        const auto found = state.samples.find(index);
        if (found == state.samples.end()) {
            state.samples[index] = PortSample{tx, rx, now};
            continue;
        }
        const PortSample previous = found->second;
        // Unchanged counters keep the old sample and its timestamp, so the last rate stays shown
        // until 180 s have passed since the counters last moved.
        if (tx == previous.tx_bytes && rx == previous.rx_bytes) {
            if (now - previous.taken_at > rate_stale_after) state.rates.erase(index);
        } else {
            // A counter that went down (the device restarted) gives a rate of 0, not a wrapped
            // difference.
            const auto growth = [](std::uint64_t now_count, std::uint64_t before) {
                return now_count >= before ? static_cast<double>(now_count - before) : 0.0;
            };
            // The sample is replaced even when dt is zero, but a rate is stored only for a
            // positive interval: tx going from 1000 to 5000 bytes over 2 s gives 2000 B/s.
            const double dt = std::chrono::duration<double>(now - previous.taken_at).count();
            if (dt > 0)
                state.rates[index] =
                    PortRate{growth(tx, previous.tx_bytes) / dt, growth(rx, previous.rx_bytes) / dt};
            found->second = PortSample{tx, rx, now};
        }
    }
}

namespace {

std::string fixed(double value, int precision) {
    char buffer[64];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    // to_chars fails when the text does not fit the 64-byte buffer, as for very large values, and
    // "?" is shown.
    if (error != std::errc{}) return "?";
    return std::string(buffer, end);
}

}  // namespace

Span rate_cell(std::optional<double> rate) {
    if (!rate) return Span{"-", fg(Color::DarkGrey)};
    const double r = *rate;
    // One decimal per unit step of 1024: 1536 gives "1.5 KB/s"; below 1 KB/s the value is rounded
    // to whole bytes, so 1.6 gives "2 B/s".
    if (r >= 1073741824.0) return Span{fixed(r / 1073741824.0, 1) + " GB/s", fg(Color::Green)};
    if (r >= 1048576.0) return Span{fixed(r / 1048576.0, 1) + " MB/s", fg(Color::Green)};
    if (r >= 1024.0) return Span{fixed(r / 1024.0, 1) + " KB/s", fg(Color::Green)};
    if (r >= 1.0) return Span{fixed(std::round(r), 0) + " B/s", fg(Color::DarkGrey)};
    // Negative rates also land here.
    return Span{"0 B/s", fg(Color::DarkGrey)};  // also a value that is not a number
}

TableRow port_view_row(const api::PortEntry& port, const PortViewState& state) {
    TableRow row;
    row.cells.push_back({port.port_idx ? std::to_string(*port.port_idx) : "-", fg(Color::White, true)});
    row.cells.push_back({port.name.value_or("-"), fg(Color::White)});
    Color link = Color::DarkGrey;
    if (port.up) {
        // An up port without a reported speed is white, 2500 and above green, 1000 and above cyan,
        // lower speeds yellow; a down port stays dark grey.
        link = !port.speed           ? Color::White
               : *port.speed >= 2500 ? Color::Green
               : *port.speed >= 1000 ? Color::Cyan
                                     : Color::Yellow;
    }
    row.cells.push_back({port.up ? "● up" : "○ down", fg(link)});
    std::string speed = "-";
    if (port.up) {
        // An up port shows its speed with duplex, such as "1000 FD", or just "up" with no speed; a
        // down port shows "-".
        speed = port.speed ? std::to_string(*port.speed) + (port.full_duplex ? " FD" : " HD") : "up";
    }
    row.cells.push_back({speed, fg(link)});
    // Enabled with positive power shows the watts, enabled otherwise "on"; disabled shows "off"
    // when port_poe is set, else "-".
    if (port.poe_enable) {
        if (port.poe_power && *port.poe_power > 0) {
            row.cells.push_back({fixed(*port.poe_power, 1) + "W", fg(Color::Yellow)});
        } else {
            row.cells.push_back({"on", fg(Color::DarkGrey)});
        }
    } else {
        row.cells.push_back({port.port_poe ? "off" : "-", fg(Color::DarkGrey)});
    }
    std::optional<PortRate> rate;
    if (port.port_idx) {
        if (auto found = state.rates.find(*port.port_idx); found != state.rates.end()) rate = found->second;
    }
    row.cells.push_back(rate_cell(rate ? std::optional(rate->tx_per_sec) : std::nullopt));
    row.cells.push_back(rate_cell(rate ? std::optional(rate->rx_per_sec) : std::nullopt));
    row.cells.push_back({port.tx_bytes ? format_bytes(*port.tx_bytes) : "-", fg(Color::DarkGrey)});
    row.cells.push_back({port.rx_bytes ? format_bytes(*port.rx_bytes) : "-", fg(Color::DarkGrey)});
    return row;
}

void draw_port_view(Frame& frame, const PortViewState& state) {
    const auto rows = split_rows(frame.area(), {-10, 1});
    const std::string name = state.device && state.device->name ? *state.device->name : "Device";
    const std::size_t count = state.device ? state.device->port_table.size() : 0;
    const Rect inner =
        draw_box(frame, rows[0], fg(Color::Cyan),
                 Spans{{" " + name + " │ " + std::to_string(count) + " ports ", fg(Color::Cyan, true)}});
    if (count == 0) {
        put_centered(frame, inner, inner.y,
                     Spans{{"No ports found (not a switch or router)", fg(Color::DarkGrey)}});
    } else {
        const TableRow header{{{"Port", fg(Color::Cyan, true)},
                               {"Name", fg(Color::Cyan, true)},
                               {"Link", fg(Color::Cyan, true)},
                               {"Speed", fg(Color::Cyan, true)},
                               {"PoE", fg(Color::Cyan, true)},
                               {"TX/s", fg(Color::Cyan, true)},
                               {"RX/s", fg(Color::Cyan, true)},
                               {"TX Total", fg(Color::Cyan, true)},
                               {"RX Total", fg(Color::Cyan, true)}}};
        // Port rows are built from the scroll position only up to the box height minus four; a box
        // shorter than four rows builds none.
        const std::size_t room = rows[0].height >= 4 ? static_cast<std::size_t>(rows[0].height - 4) : 0;
        std::vector<TableRow> table;
        for (std::size_t i = state.scroll; i < count && table.size() < room; ++i) {
            table.push_back(port_view_row(state.device->port_table[i], state));
        }
        draw_table(frame, inner, {{5}, {14, true}, {8}, {10}, {8}, {12}, {12}, {10}, {10}}, header, table);
    }
    const Span error = state.error ? Span{" ⚠ " + *state.error + " ", fg(Color::Red)} : Span{};
    frame.put(rows[1].x, rows[1].y,
              Spans{key_hint(" q"),
                    hint_label(" quit  "),
                    key_hint("↑↓"),
                    hint_label(" scroll"),
                    error,
                    {"  ", {}},
                    {"↻ " + std::to_string(state.interval_secs) + "s", fg(Color::DarkGrey)}},
              rows[1]);
}

}  // namespace quarn::tui
