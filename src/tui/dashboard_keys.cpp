/*
 * Turns one key press into a change of DashboardState plus a DashboardCommand for the loop.
 * handle_dashboard_key routes by mode. While the filter is being edited, every key goes to
 * filter_key. With no popup open, list_key moves the selection, switches panels, opens detail
 * popups or quits. Otherwise the open overlay decides, and the detail views pass k/b/a or r/u/l on
 * to client_step or device_step. Kick, block, unblock, unlock, restart and upgrade wait in a
 * Confirm overlay until y is pressed, while locate and lock-to-AP are returned at once.
 */
#include "tui/dashboard_keys.hpp"

#include <unistr.h>
#include <algorithm>

#include "api/types/mac.hpp"

namespace quarn::tui {
namespace {

// Encodes one code point as UTF-8 with libunistring. A code point it cannot encode (result zero or
// negative) appends nothing.
std::string utf8_of(char32_t c) {
    std::uint8_t buffer[6];
    const int n = u8_uctomb(buffer, static_cast<ucs4_t>(c), sizeof buffer);
    if (n <= 0) return {};
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
}

// Removes the whole last UTF-8 character by stepping back over continuation bytes (10xxxxxx) to
// the lead byte. For "café" both bytes of é are erased, not just the last one. Empty text is left
// as is.
void pop_last_char(std::string& text) {
    if (text.empty()) return;
    std::size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    text.erase(i);
}

DashboardCommand filter_key(DashboardState& state, const Key& key) {
    switch (key.code) {
        case KeyCode::Char:
            state.filter += utf8_of(key.ch);
            // Typing changes which clients are visible, so the selection goes back to the first
            // row; Backspace leaves it where it is.
            state.client_selected = 0;
            break;
        case KeyCode::Backspace:
            pop_last_char(state.filter);
            break;
        case KeyCode::Enter:
            state.filter_editing = false;
            break;
        // Esc leaves editing and drops the filter, whereas Enter keeps the filter applied.
        case KeyCode::Esc:
            state.filter_editing = false;
            state.filter.clear();
            break;
        default:
            break;
    }
    return NothingToDo{};
}

std::string device_label(const api::LegacyDevice& device) { return device.name.value_or("device"); }

// Clients are counted after filtering, since client_selected indexes the filtered, sorted list;
// devices are counted as stored. last is 0 for an empty list, so End and PageDown leave the
// selection at 0.
DashboardCommand list_key(DashboardState& state, const Key& key) {
    const bool clients = state.focus == Panel::Clients;
    const std::size_t count = clients ? visible_clients(state).size() : state.devices.size();
    std::size_t& selected = clients ? state.client_selected : state.device_selected;
    const std::size_t last = count == 0 ? 0 : count - 1;
    if (key.code == KeyCode::Up || key.is_char(U'k')) {
        if (selected > 0) --selected;
    } else if (key.code == KeyCode::Down || key.is_char(U'j')) {
        if (selected + 1 < count) ++selected;
    } else if (key.code == KeyCode::Home) {
        selected = 0;
    } else if (key.code == KeyCode::End) {
        selected = last;
    } else if (key.code == KeyCode::PageUp) {
        // Pages move ten rows and clamp. From row 7, PageUp gives 0. With 25 rows, PageDown from
        // row 20 gives min(30, 24) = 24.
        selected = selected >= 10 ? selected - 10 : 0;
    } else if (key.code == KeyCode::PageDown) {
        selected = std::min(selected + 10, last);
    } else if (key.code == KeyCode::Tab) {
        state.focus = clients ? Panel::Devices : Panel::Clients;
    } else if (key.code == KeyCode::Enter) {
        if (clients) {
            const auto visible = visible_clients(state);
            // Detail popups keep the client id or the normalized MAC rather than a pointer,
            // because the next refresh replaces the lists.
            if (selected < visible.size()) state.overlay = overlay::ClientDetail{visible[selected]->id};
        } else if (selected < count && state.devices[selected].mac) {
            state.overlay = overlay::DeviceDetail{normalize_mac(*state.devices[selected].mac)};
        }
    } else if (key.is_char(U'/')) {
        state.filter_editing = true;
        state.filter.clear();
    } else if (key.is_char(U's')) {
        state.sort_mode = state.sort_mode == SortMode::Total  ? SortMode::Name
                          : state.sort_mode == SortMode::Name ? SortMode::Ip
                                                              : SortMode::Total;
    } else if (key.is_char(U'q') || key.code == KeyCode::Esc || (key.is_char(U'c') && key.ctrl)) {
        return Quit{};
    }
    return NothingToDo{};
}

const api::LegacyClient* client_by_id(const DashboardState& state, const std::string& id) {
    for (const auto& client : state.clients)
        if (client.id == id) return &client;
    return nullptr;
}

const api::LegacyDevice* device_by_mac(const DashboardState& state, const std::string& mac) {
    for (const auto& device : state.devices)
        if (device.mac && normalize_mac(*device.mac) == mac) return &device;
    return nullptr;
}

// Up and Down move without wrapping. Enter returns a LockToAp action built from the client's MAC
// and the chosen AP's MAC, and closes the popup. Enter does nothing when there are no choices or
// when the client has gone or has no MAC. Esc goes back to the client's detail view.
DashboardCommand picker_key(DashboardState& state, overlay::ApPicker& picker, const Key& key) {
    if (key.code == KeyCode::Up || key.is_char(U'k')) {
        if (picker.selected > 0) --picker.selected;
    } else if (key.code == KeyCode::Down || key.is_char(U'j')) {
        const std::size_t last = picker.choices.empty() ? 0 : picker.choices.size() - 1;
        picker.selected = std::min(picker.selected + 1, last);
    } else if (key.code == KeyCode::Enter) {
        if (picker.selected < picker.choices.size()) {
            const auto* client = client_by_id(state, picker.client_id);
            if (client && client->mac) {
                ClientAction action{ClientAction::Kind::LockToAp, *client->mac,
                                    picker.choices[picker.selected].mac};
                state.overlay.reset();
                return action;
            }
        }
    } else if (key.code == KeyCode::Esc) {
        state.overlay = overlay::ClientDetail{picker.client_id};
    } else if (key.is_char(U'q')) {
        return Quit{};
    }
    return NothingToDo{};
}

// Never returns an action itself: k and b open a Confirm whose action carries the client's MAC and
// an empty ap_mac. a opens either an unlock Confirm or the AP picker with the first choice
// selected. Nothing happens if the client has left the list or has no MAC.
void client_step(DashboardState& state, const std::string& id, char32_t c) {
    const auto* client = client_by_id(state, id);
    if (!client || !client->mac) return;
    const std::string name = client_label(*client);
    const auto confirm = [&](std::string question, ClientAction::Kind kind) {
        state.overlay = overlay::Confirm{std::move(question), ClientAction{kind, *client->mac, {}}};
    };
    if (c == U'k') {
        confirm("Kick " + name + "?", ClientAction::Kind::Kick);
    } else if (c == U'b') {
        if (client->blocked)
            confirm("Unblock " + name + "?", ClientAction::Kind::Unblock);
        else
            confirm("Block " + name + "?", ClientAction::Kind::Block);
    } else if (c == U'a') {
        // Wired clients have no AP lock, and their detail view shows no a hint either.
        if (client->is_wired) return;
        if (client->fixed_ap_enabled)
            confirm("Unlock " + name + " from AP?", ClientAction::Kind::UnlockFromAp);
        else
            state.overlay = overlay::ApPicker{client->id, ap_choices(state), 0};
    }
}

// device_by_mac matches only devices that have a MAC, so *device->mac is set in every branch
// below.
DashboardCommand device_step(DashboardState& state, const std::string& mac, char32_t c) {
    const auto* device = device_by_mac(state, mac);
    if (!device) return NothingToDo{};
    const std::string name = device_label(*device);
    if (c == U'r') {
        state.overlay = overlay::Confirm{"Restart " + name + "?",
                                         DeviceAction{DeviceAction::Kind::Restart, *device->mac}};
    } else if (c == U'u') {
        if (device->upgradable) {
            state.overlay = overlay::Confirm{"Upgrade firmware on " + name + "?",
                                             DeviceAction{DeviceAction::Kind::Upgrade, *device->mac}};
        }
    } else if (c == U'l') {
        const std::string key = normalize_mac(*device->mac);
        const auto found = state.locating.find(key);
        // Toggles per normalized MAC: a device never located gets on = true, the next press false,
        // and so on. The map changes before the request runs, and the detail hint reads it.
        const bool on = found == state.locating.end() ? true : !found->second;
        state.locating[key] = on;
        return DeviceAction{DeviceAction::Kind::Locate, *device->mac, on};
    }
    return NothingToDo{};
}

}  // namespace

// Keeps only devices whose type is set and equals "qap"; an unnamed one is labelled "-".
std::vector<ApChoice> ap_choices(const DashboardState& state) {
    std::vector<ApChoice> choices;
    for (const auto& device : state.devices) {
        if (device.type == std::optional<std::string>("qap") && device.mac) {
            choices.push_back(ApChoice{*device.mac, device.name.value_or("-")});
        }
    }
    return choices;
}

DashboardCommand handle_dashboard_key(DashboardState& state, const Key& key) {
    // Filter editing takes every key, q included, before any popup or list handling.
    if (state.filter_editing) return filter_key(state, key);
    if (!state.overlay) return list_key(state, key);

    if (auto* picker = std::get_if<overlay::ApPicker>(&*state.overlay)) {
        auto copy = *picker;  // the handler may replace the overlay
        const auto command = picker_key(state, copy, key);
        // The moved selection is written back only while a picker is still open, so an overlay the
        // handler closed or switched to client detail is not overwritten.
        if (auto* still = state.overlay ? std::get_if<overlay::ApPicker>(&*state.overlay) : nullptr)
            *still = copy;
        return command;
    }
    if (auto* confirm = std::get_if<overlay::Confirm>(&*state.overlay)) {
        if (key.is_char(U'y') || key.is_char(U'Y')) {
            // The action is copied out first because reset destroys the Confirm that holds it.
            auto pending = confirm->pending;
            state.overlay.reset();
            return pending;
        }
        if (key.is_char(U'n') || key.is_char(U'N') || key.code == KeyCode::Esc) {
            state.overlay.reset();
            return NothingToDo{};
        }
        if (key.is_char(U'q')) return Quit{};
        return NothingToDo{};
    }
    // A detail view.
    if (key.code == KeyCode::Esc) {
        state.overlay.reset();
        return NothingToDo{};
    }
    if (key.is_char(U'q') || (key.is_char(U'c') && key.ctrl)) return Quit{};
    // Detail views act only on plain characters; arrows and other keys do nothing.
    if (key.code != KeyCode::Char) return NothingToDo{};
    // The id is copied before client_step runs, because client_step may replace the overlay and
    // destroy the detail it came from; the device branch copies the MAC for the same reason.
    if (const auto* detail = std::get_if<overlay::ClientDetail>(&*state.overlay)) {
        if (key.ch == U'k' || key.ch == U'b' || key.ch == U'a')
            client_step(state, std::string(detail->client_id), key.ch);
        return NothingToDo{};
    }
    if (const auto* detail = std::get_if<overlay::DeviceDetail>(&*state.overlay)) {
        if (key.ch == U'r' || key.ch == U'u' || key.ch == U'l')
            return device_step(state, std::string(detail->mac), key.ch);
    }
    return NothingToDo{};
}

}  // namespace quarn::tui
