// The dashboard's popups: client and device detail, the access-point picker, the confirmation
// box, and the message box shown when the popup's record has left the lists.
#include "tui/dashboard_draw.hpp"

#include <algorithm>

#include "api/types/device_records.hpp"
#include "api/types/display.hpp"
#include "api/types/mac.hpp"

namespace quarn::tui {
namespace {

// Leaves four cells of the frame around a popup, never below zero; a 3-wide frame gives 0.
int shrink(int size) { return std::max(0, size - 4); }

// Fills the centered rectangle before anything is drawn into it, so the popup covers the panels
// drawn earlier.
Rect popup(Frame& frame, int width, int height) {
    const Rect r = centered_rect(width, height, frame.area());
    frame.fill(r);
    return r;
}

// Draws the coloured border with title and key hints, then gives the inner area a black
// background. Content goes in the returned inner rectangle.
Rect popup_box(Frame& frame, const Rect& r, Color border, const Spans& title, const Spans& hints) {
    const Rect inner = draw_box(frame, r, fg(border), title, hints);
    frame.fill(inner, Style{Color::Default, Color::Black, false});
    return inner;
}

void draw_message_box(Frame& frame, const std::string& text) {
    // The box is the text plus 6 cells wide and 3 rows high (border plus one line), capped at the
    // frame width minus 4.
    const int width = std::min(shrink(frame.width()), static_cast<int>(text.size()) + 6);
    const Rect r = popup(frame, width, 3);
    const Rect inner = popup_box(frame, r, Color::DarkGrey, {}, {key_hint(" esc"), hint_label(" back ")});
    put_centered(frame, inner, inner.y, Spans{{text, Style{Color::DarkGrey, Color::Black, false}}});
}

using Line = std::pair<std::string, std::string>;

// Each line becomes a row with a bold cyan label in a 10-wide column and a white value beside it.
void draw_detail_lines(Frame& frame, const Rect& inner, const std::vector<Line>& lines) {
    std::vector<TableRow> rows;
    for (const auto& [label, value] : lines) {
        rows.push_back(TableRow{{{label, Style{Color::Cyan, Color::Black, true}},
                                 {value, Style{Color::White, Color::Black, false}}}});
    }
    draw_table(frame, inner, {{10}, {20, true}}, TableRow{}, rows);
}

const api::LegacyClient* client_by_id(const DashboardState& state, const std::string& id) {
    for (const auto& client : state.clients)
        if (client.id == id) return &client;
    return nullptr;
}

// Names the lock target by device name when one is known, else by formatted MAC.
std::string ap_lock_target_text(const DashboardState& state, const std::string& mac) {
    if (auto name = device_name_for_mac(state, mac)) return *name;
    return format_mac(mac);
}

std::string locate_label(const DashboardState& state, const api::LegacyDevice& device) {
    if (!device.mac) return "locate";
    const auto found = state.locating.find(normalize_mac(*device.mac));
    // Reads the same per-MAC map that the l key toggles, so the hint says stop locate while a
    // locate is on.
    return found != state.locating.end() && found->second ? "stop locate" : "locate";
}

void draw_client_detail(Frame& frame, const DashboardState& state, const api::LegacyClient& client) {
    std::vector<Line> lines{{"MAC", client.mac ? format_mac(*client.mac) : "-"},
                            {"IP", client.ip.value_or("-")},
                            {"Type", client.is_wired ? "Wired" : "Wireless"}};
    // Optional fields are listed only when the controller sent them.
    if (client.uptime) lines.emplace_back("Uptime", format_uptime(*client.uptime));
    if (client.tx_bytes) lines.emplace_back("TX", format_bytes(*client.tx_bytes));
    if (client.rx_bytes) lines.emplace_back("RX", format_bytes(*client.rx_bytes));
    if (!client.is_wired) {
        if (client.signal) lines.emplace_back("Signal", std::to_string(*client.signal) + " dBm");
        if (client.essid) lines.emplace_back("SSID", *client.essid);
        if (client.ap_mac)
            lines.emplace_back("AP", device_name_for_mac(state, *client.ap_mac).value_or(*client.ap_mac));
        // Wireless clients always get a lock row. "Yes" stands in when the lock is on but no
        // target MAC was sent.
        if (client.fixed_ap_enabled) {
            lines.emplace_back(
                "AP Lock",
                "🔒 " + (client.fixed_ap_mac ? ap_lock_target_text(state, *client.fixed_ap_mac) : "Yes"));
        } else {
            lines.emplace_back("AP Lock", "Off  (a to lock)");
        }
    }
    // Height follows the rows added above: 3 fixed rows, one per optional field present, and for
    // wireless clients one per radio field plus the AP Lock row. A wireless client with only
    // uptime, signal and SSID gives 3 + 1 + 2 + 1 = 7 rows and a box 10 high.
    int r = 3 + (client.uptime ? 1 : 0) + (client.tx_bytes ? 1 : 0) + (client.rx_bytes ? 1 : 0);
    if (!client.is_wired) r += (client.signal ? 1 : 0) + (client.essid ? 1 : 0) + (client.ap_mac ? 1 : 0) + 1;
    const Rect box =
        popup(frame, std::min(shrink(frame.width()), 44), std::min(shrink(frame.height()), r + 3));
    Spans hints{key_hint(" esc"), hint_label(" back "),
                key_hint("k"),    hint_label(" kick "),
                key_hint("b"),    hint_label(client.blocked ? " unblock " : " block ")};
    // The a hint is offered only to wireless clients, the only ones the a key acts on.
    if (!client.is_wired) {
        hints.push_back(key_hint("a"));
        hints.push_back(hint_label(client.fixed_ap_enabled ? " unlock AP " : " lock to AP "));
    }
    const Rect inner = popup_box(frame, box, Color::Cyan,
                                 Spans{{" " + client_label(client) + " ", fg(Color::Cyan, true)}}, hints);
    draw_detail_lines(frame, inner, lines);
}

void draw_device_detail(Frame& frame, const DashboardState& state, const api::LegacyDevice& device) {
    std::vector<Line> lines{{"Model", device.model.value_or("-")},
                            {"MAC", device.mac ? format_mac(*device.mac) : "-"},
                            {"IP", device.ip.value_or("-")},
                            {"State", std::string(api::legacy_device_state_word(device.state))}};
    if (device.version) {
        std::string firmware = *device.version;
        // With an update available, firmware reads "1.2 → 1.3" when the target is known, else the
        // version plus "(update available)". Without a version, only the update notice is shown.
        if (device.upgradable) {
            firmware = device.upgrade_to_firmware ? *device.version + " → " + *device.upgrade_to_firmware
                                                  : *device.version + " (update available)";
        }
        lines.emplace_back("Firmware", firmware);
    } else if (device.upgradable) {
        lines.emplace_back("Firmware", "Update available");
    }
    if (device.uptime) lines.emplace_back("Uptime", format_uptime(*device.uptime));
    if (device.num_sta) lines.emplace_back("Clients", std::to_string(*device.num_sta));
    // Height grows by one for each optional field that is set.
    const int r = 4 + (device.version ? 1 : 0) + (device.upgradable ? 1 : 0) + (device.uptime ? 1 : 0) +
                  (device.num_sta ? 1 : 0);
    const Rect box =
        popup(frame, std::min(shrink(frame.width()), 44), std::min(shrink(frame.height()), r + 3));
    Spans hints{key_hint(" esc"), hint_label(" back "), key_hint("r"), hint_label(" restart ")};
    // The u hint appears only for upgradable devices, the only ones the u key acts on.
    if (device.upgradable) {
        hints.push_back(key_hint("u"));
        hints.push_back(hint_label(" upgrade "));
    }
    hints.push_back(key_hint("l"));
    hints.push_back(hint_label(" " + locate_label(state, device) + " "));
    const Rect inner =
        popup_box(frame, box, Color::Cyan,
                  Spans{{" " + device.name.value_or("Device") + " ", fg(Color::Cyan, true)}}, hints);
    draw_detail_lines(frame, inner, lines);
}

void draw_picker(Frame& frame, const api::LegacyClient& client, const overlay::ApPicker& picker) {
    const Rect box = popup(frame, std::min(shrink(frame.width()), 50),
                           std::min(shrink(frame.height()), static_cast<int>(picker.choices.size()) + 3));
    const Rect inner = popup_box(frame, box, Color::Cyan,
                                 Spans{{" Lock " + client_label(client) + " to AP ", fg(Color::Cyan, true)}},
                                 {key_hint(" ↑↓"), hint_label(" select "), key_hint("enter"),
                                  hint_label(" lock "), key_hint("esc"), hint_label(" back ")});
    // The client's current AP is normalized so it matches a choice however either MAC is written.
    const std::optional<std::string> current =
        client.ap_mac ? std::optional(normalize_mac(*client.ap_mac)) : std::nullopt;
    std::vector<TableRow> rows;
    for (std::size_t i = 0; i < picker.choices.size(); ++i) {
        const auto& choice = picker.choices[i];
        // The selected row gets a marker and the selection background; the AP the client is on now
        // is marked connected.
        std::string text = (i == picker.selected ? "▸ " : "  ") + choice.label;
        if (current && normalize_mac(choice.mac) == *current) text += " ◂ connected";
        Style first{Color::White, i == picker.selected ? Color::Selection : Color::Black, false};
        rows.push_back(
            TableRow{{{text, first}, {format_mac(choice.mac), Style{Color::DarkGrey, Color::Black, false}}}});
    }
    draw_table(frame, inner, {{24, true}, {18}}, TableRow{}, rows);
}

void draw_confirm(Frame& frame, const overlay::Confirm& confirm) {
    // Sized like the message box: question plus 6 wide, 3 high, capped at the frame width minus 4.
    const Rect box =
        popup(frame, std::min(shrink(frame.width()), static_cast<int>(confirm.question.size()) + 6), 3);
    const Rect inner = popup_box(frame, box, Color::Yellow, Spans{{" Confirm ", fg(Color::Yellow, true)}},
                                 {{" y", fg(Color::Yellow, true)},
                                  hint_label(" confirm "),
                                  key_hint("n/esc"),
                                  hint_label(" cancel ")});
    put_centered(frame, inner, inner.y, Spans{{confirm.question, Style{Color::White, Color::Black, false}}});
}

}  // namespace

// Popups hold an id or a MAC rather than a record, so each record is looked up again here. When it
// has left the lists after a refresh, a message box with an esc hint is drawn instead.
void draw_overlay(Frame& frame, const DashboardState& state) {
    if (!state.overlay) return;
    if (const auto* detail = std::get_if<overlay::ClientDetail>(&*state.overlay)) {
        const auto* client = client_by_id(state, detail->client_id);
        if (!client) return draw_message_box(frame, "This client is no longer connected");
        return draw_client_detail(frame, state, *client);
    }
    if (const auto* detail = std::get_if<overlay::DeviceDetail>(&*state.overlay)) {
        for (const auto& device : state.devices) {
            // detail->mac was normalized when the popup opened, so the device MAC is normalized
            // before comparing.
            if (device.mac && normalize_mac(*device.mac) == detail->mac)
                return draw_device_detail(frame, state, device);
        }
        return draw_message_box(frame, "This device is no longer reported");
    }
    if (const auto* picker = std::get_if<overlay::ApPicker>(&*state.overlay)) {
        const auto* client = client_by_id(state, picker->client_id);
        if (!client) return draw_message_box(frame, "This client is no longer connected");
        // An empty picker shows a message; Enter does nothing there because no choice can be
        // selected.
        if (picker->choices.empty())
            return draw_message_box(frame, "No access points to lock this client to");
        return draw_picker(frame, *client, *picker);
    }
    // Confirm is the remaining case; std::get throws std::bad_variant_access if the overlay holds
    // any other kind.
    draw_confirm(frame, std::get<overlay::Confirm>(*state.overlay));
}

}  // namespace quarn::tui
