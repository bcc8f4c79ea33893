/*
 * Paints the whole dashboard into a Frame from a DashboardState, with no state of its own. While
 * loading, only a centred connecting box is drawn. Otherwise the screen is split top to bottom
 * into header, clients panel, devices panel and footer, and the overlay is drawn last so it sits
 * over them. The devices panel is sized to its device count and the clients panel takes the rest.
 * client_rows_available repeats the same arithmetic so callers can size client scrolling to what
 * draw_clients will show. The row builders are public so other screens can draw identical rows.
 */
#include "tui/dashboard_draw.hpp"

#include <unicase.h>
#include <algorithm>

#include "api/types/device_records.hpp"
#include "api/types/display.hpp"
#include "api/types/mac.hpp"

namespace quarn::tui {

Span key_hint(std::string text) { return Span{std::move(text), fg(Color::Cyan, true)}; }
Span hint_label(std::string text) { return Span{std::move(text), fg(Color::DarkGrey)}; }

// State 0 is red, 1 green, and 2, 4 and 5 yellow. Any other value, or no state at all, is grey.
Color device_state_colour(std::optional<std::uint32_t> state) {
    if (!state) return Color::DarkGrey;
    switch (*state) {
        case 0:
            return Color::Red;
        case 1:
            return Color::Green;
        case 2:
        case 4:
        case 5:
            return Color::Yellow;
        default:
            return Color::DarkGrey;
    }
}

// This mirrors draw_dashboard's layout: a 3-row header, a 1-row footer and a devices panel of
// max(count, 1) + 4 rows, so 8 fixed rows plus the count. Another 4 rows go to the clients panel's
// own frame and header. For example, 40 rows and 3 devices give 40 - 11 - 4 = 25 client rows. Both
// subtractions stop at 0.
std::size_t client_rows_available(int rows, std::size_t device_count) {
    const long long used = static_cast<long long>(std::max<std::size_t>(device_count, 1)) + 8;
    const long long left = std::max(0LL, static_cast<long long>(rows) - used);
    return static_cast<std::size_t>(std::max(0LL, left - 4));
}

namespace {

// u8_toupper allocates its result with malloc, so it is copied and freed. If the conversion fails,
// the text is shown unchanged.
std::string upper(std::string_view text) {
    std::size_t length = 0;
    std::uint8_t* out = u8_toupper(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), nullptr,
                                   nullptr, nullptr, &length);
    if (out == nullptr) return std::string(text);
    std::string result(reinterpret_cast<const char*>(out), length);
    std::free(out);
    return result;
}

std::string number(std::uint64_t n) { return std::to_string(n); }

// On a 24-row terminal the 3-row box starts at row 10. On terminals shorter than 3 rows it is
// clipped to the frame height and starts at row 0.
void draw_connecting(Frame& frame) {
    // A flexible row, exactly 3 rows, a flexible row; the flexible rows share the rest equally.
    const int top = (frame.height() - 3) / 2;
    const Rect box{0, std::max(0, top), frame.width(), std::min(3, frame.height())};
    const Rect inner = draw_box(frame, box, fg(Color::Cyan));
    put_centered(frame, inner, inner.y, Spans{{"Connecting to controller…", fg(Color::Cyan, true)}});
}

// Missing system info falls back to a default host name and "-" for version and uptime, so the
// title always has all three parts.
void draw_header(Frame& frame, const Rect& area, const DashboardState& state) {
    const auto& info = state.sysinfo;
    const std::string host = info && info->hostname ? *info->hostname : "Quarn Controller";
    const std::string version = info && info->version ? *info->version : "-";
    const std::string uptime = info && info->uptime ? format_uptime(*info->uptime) : "-";
    const Spans title{{" " + host + " v" + version + " │ Up " + uptime + " ", fg(Color::Cyan, true)}};
    const Rect inner = draw_box(frame, area, fg(Color::Cyan), title);

    Spans line{{"  ", {}}};
    for (const auto& entry : state.health) {
        // A status of "ok" is green, a missing or "unknown" status is grey, and any other value is
        // yellow.
        const Color dot = entry.status == std::optional<std::string>("ok") ? Color::Green
                          : (!entry.status || *entry.status == "unknown")  ? Color::DarkGrey
                                                                           : Color::Yellow;
        line.push_back({"● ", fg(dot)});
        std::string detail;
        // WLAN shows AP and station counts, for example " (3 AP, 12 sta)", and LAN shows switch
        // and station counts. WAN shows its IP only when it is known; other subsystems get no
        // detail.
        if (entry.subsystem == "wlan") {
            detail = " (" + number(entry.num_ap.value_or(0)) + " AP, " + number(entry.num_sta.value_or(0)) +
                     " sta)";
        } else if (entry.subsystem == "lan") {
            detail = " (" + number(entry.num_sw.value_or(0)) + " sw, " + number(entry.num_sta.value_or(0)) +
                     " sta)";
        } else if (entry.subsystem == "wan" && entry.wan_ip) {
            detail = " (" + *entry.wan_ip + ")";
        }
        line.push_back({upper(entry.subsystem) + detail, fg(Color::White)});
        line.push_back({"  ", {}});
    }
    // When health data is still held, the error marks it stale; with no entries, health is
    // reported unavailable.
    if (state.health_error) {
        line.push_back({state.health.empty() ? "health unavailable" : "health stale", fg(Color::Yellow)});
        line.push_back({"  ", {}});
    }
    if (state.host_system &&
        state.host_system->device_state == std::optional<std::string>("updateAvailable")) {
        line.push_back({"⬆ Update available", fg(Color::Yellow, true)});
    }
    frame.put(inner.x, inner.y, line, inner);
}

struct SignalLook {
    const char* bars;
    Color colour;
};

// A positive value or one below -80 shows empty red bars. For example, -45 shows four green bars,
// -55 three green, -65 two yellow and -75 one red.
SignalLook signal_look(std::int32_t s) {
    if (s > 0 || s < -80) return {"░░░░", Color::Red};
    if (s >= -50) return {"▂▄▆█", Color::Green};
    if (s >= -60) return {"▂▄▆░", Color::Green};
    if (s >= -70) return {"▂▄░░", Color::Yellow};
    return {"▂░░░", Color::Red};
}

// Indexes and counts refer to the filtered visible list, not to all clients. sort_labels is
// indexed by the sort mode's integer value, so its order must match the enum's.
void draw_clients(Frame& frame, const Rect& area, const DashboardState& state) {
    const auto visible = visible_clients(state);
    const std::size_t n = visible.size();
    const bool focused = state.focus == Panel::Clients;
    const Color colour = focused ? Color::Cyan : Color::DarkGrey;
    static const char* const sort_labels[] = {"total ↓", "name ↓", "ip ↓"};
    std::string title = " Clients (" + number(n) + ")";
    // The position is shown 1-based, so selection 0 of 5 reads "[1/5]".
    if (n > 0) title += " [" + number(state.client_selected + 1) + "/" + number(n) + "]";
    title += std::string(" │ sort: ") + sort_labels[static_cast<int>(state.sort_mode)];
    if (!state.filter.empty()) title += " │ filter: " + state.filter;
    title += " ";
    const Rect inner = draw_box(frame, area, fg(colour), Spans{{title, fg(colour, true)}});
    if (n == 0) {
        put_centered(frame, inner, inner.y,
                     Spans{{state.filter.empty() ? "No clients connected" : "No clients match filter",
                            fg(Color::DarkGrey)}});
        return;
    }
    const TableRow header{{{"Name", fg(Color::Cyan, true)},
                           {"Connection", fg(Color::Cyan, true)},
                           {"Signal", fg(Color::Cyan, true)},
                           {"IP", fg(Color::Cyan, true)},
                           {"Total", fg(Color::Cyan, true)}}};
    // Four rows of the panel go to its border and table header. Rows are then taken from
    // client_offset until the panel is full, which keeps the list scrolled.
    const std::size_t room = area.height >= 4 ? static_cast<std::size_t>(area.height - 4) : 0;
    std::vector<TableRow> rows;
    for (std::size_t i = state.client_offset; i < n && rows.size() < room; ++i) {
        rows.push_back(dashboard_client_row(*visible[i], i, state, focused));
    }
    draw_table(frame, inner, {{20, true}, {16}, {6}, {16}, {10}}, header, rows);
}

// All devices are drawn with no offset, because draw_dashboard sizes this panel to fit the whole
// list.
void draw_devices(Frame& frame, const Rect& area, const DashboardState& state) {
    const std::size_t m = state.devices.size();
    const bool focused = state.focus == Panel::Devices;
    const Color colour = focused ? Color::Cyan : Color::DarkGrey;
    std::string title;
    const std::string position =
        m > 0 ? " [" + number(state.device_selected + 1) + "/" + number(m) + "]" : "";
    if (m > 0) {
        // A read error while devices are still held keeps the list and marks it stale. With no
        // devices, the error itself is shown in the panel.
        title = state.devices_error ? " Devices (" + number(m) + ", stale)" + position + " "
                                    : " Devices (" + number(m) + ")" + position + " ";
    } else {
        title = state.devices_error ? " Devices (unavailable) " : " Devices (0) ";
    }
    const Rect inner = draw_box(frame, area, fg(colour), Spans{{title, fg(colour, true)}});
    if (m == 0) {
        if (state.devices_error) {
            put_wrapped_centered(frame, inner, "Could not read the device list: " + *state.devices_error,
                                 fg(Color::Red));
        } else {
            put_wrapped_centered(frame, inner, "No devices found", fg(Color::DarkGrey));
        }
        return;
    }
    const TableRow header{{{"Name", fg(Color::Cyan, true)},
                           {"Model", fg(Color::Cyan, true)},
                           {"IP", fg(Color::Cyan, true)},
                           {"State", fg(Color::Cyan, true)},
                           {"Clients", fg(Color::Cyan, true)},
                           {"Uptime", fg(Color::Cyan, true)},
                           {"Firmware", fg(Color::Cyan, true)}}};
    std::vector<TableRow> rows;
    for (std::size_t i = 0; i < m; ++i)
        rows.push_back(dashboard_device_row(state.devices[i], i, state, focused));
    draw_table(frame, inner, {{18, true}, {10}, {16}, {12}, {8}, {16}, {14}}, header, rows);
}

// An empty Span stands in when there is no error or status, so each layout can place both
// unconditionally. With an overlay open, the footer shows only those messages; while a filter is
// being edited, it shows the filter prompt with its keys.
void draw_footer(Frame& frame, const Rect& area, const DashboardState& state) {
    const Span error = state.last_error ? Span{" ⚠ " + *state.last_error + " ", fg(Color::Red)} : Span{};
    const Span status =
        state.status_line ? Span{" ✓ " + state.status_line->first + " ", fg(Color::Green)} : Span{};
    Spans line;
    if (state.overlay) {
        line = {error, status};
    } else if (state.filter_editing) {
        line = {{" ", {}},
                {"filter: " + state.filter + "▌", fg(Color::Yellow, true)},
                key_hint("  esc"),
                hint_label(" clear "),
                key_hint("enter"),
                hint_label(" apply"),
                error};
    } else {
        line = {key_hint(" q"),
                hint_label(" quit "),
                key_hint("s"),
                hint_label(" sort "),
                key_hint("/"),
                hint_label(" filter "),
                key_hint("enter"),
                hint_label(" details "),
                key_hint("tab"),
                hint_label(" switch panel"),
                error,
                status};
    }
    frame.put(area.x, area.y, line, area);
}

}  // namespace

// A client whose label is "-" is named by its formatted MAC instead. It is idle only when its byte
// total is known and exactly zero; an unknown total does not grey the name.
TableRow dashboard_client_row(const api::LegacyClient& client, std::size_t index, const DashboardState& state,
                              bool focused) {
    std::string name = client_label(client);
    if (name == "-") name = client.mac ? format_mac(*client.mac) : "-";
    const auto total = sum_counters(client.tx_bytes, client.rx_bytes);
    const bool idle = total == std::optional<std::uint64_t>(0);
    TableRow row;
    row.cells.push_back(
        {(client.is_wired ? "⌐ " : "◦ ") + name, idle ? fg(Color::DarkGrey) : fg(Color::White, true)});
    if (client.is_wired) {
        row.cells.push_back({"Wired", fg(Color::DarkGrey)});
        row.cells.push_back({"", fg(Color::DarkGrey)});
    } else {
        // The connection column prefers the name of the AP device the client is on, then its
        // ESSID, then "?". The signal colour applies to both the connection and the bars.
        std::optional<std::string> ap =
            client.ap_mac ? device_name_for_mac(state, *client.ap_mac) : std::nullopt;
        const std::string connection = ap ? *ap : client.essid ? *client.essid : "?";
        if (client.signal) {
            const auto look = signal_look(*client.signal);
            row.cells.push_back({connection, fg(look.colour)});
            row.cells.push_back({look.bars, fg(look.colour)});
        } else {
            row.cells.push_back({connection, fg(Color::DarkGrey)});
            row.cells.push_back({"", fg(Color::DarkGrey)});
        }
    }
    row.cells.push_back({client.ip.value_or("-"), fg(Color::DarkGrey)});
    if (total) {
        row.cells.push_back({format_bytes(*total), fg(*total == 0 ? Color::DarkGrey : Color::White)});
    } else {
        row.cells.push_back({"-", fg(Color::DarkGrey)});
    }
    // The highlight appears only while this panel has focus, so a selection kept in the other
    // panel is not shown.
    if (focused && index == state.client_selected) row.background = Color::Selection;
    return row;
}

TableRow dashboard_device_row(const api::LegacyDevice& device, std::size_t index, const DashboardState& state,
                              bool focused) {
    TableRow row;
    row.cells.push_back({device.name.value_or("-"), fg(Color::White, true)});
    row.cells.push_back({device.model.value_or("-"), fg(Color::DarkGrey)});
    row.cells.push_back({device.ip.value_or("-"), fg(Color::DarkGrey)});
    row.cells.push_back({"● " + std::string(api::legacy_device_state_word(device.state)),
                         fg(device_state_colour(device.state))});
    row.cells.push_back({device.num_sta ? number(*device.num_sta) : "-", fg(Color::White)});
    row.cells.push_back({device.uptime ? format_uptime(*device.uptime) : "-", fg(Color::DarkGrey)});
    row.cells.push_back({device.version.value_or("-"), fg(Color::DarkGrey)});
    if (focused && index == state.device_selected) row.background = Color::Selection;
    return row;
}

void draw_dashboard(Frame& frame, const DashboardState& state) {
    if (state.loading) {
        draw_connecting(frame);
        return;
    }
    // One extra row is kept even with no devices, for the empty or error message, plus four for
    // the panel's frame and header.
    const int devices_height = static_cast<int>(std::max<std::size_t>(state.devices.size(), 1)) + 4;
    const auto rows = split_rows(frame.area(), {3, -10, devices_height, 1});
    draw_header(frame, rows[0], state);
    draw_clients(frame, rows[1], state);
    draw_devices(frame, rows[2], state);
    draw_footer(frame, rows[3], state);
    // The overlay is drawn after every panel so it covers them.
    if (state.overlay) draw_overlay(frame, state);
}

}  // namespace quarn::tui
