/*
 * Keeps the dashboard's data in step with refresh passes and derives the client list that is
 * shown. apply_snapshot replaces the clients on every pass. Health and devices are replaced only
 * when their part succeeded; otherwise the old data stays next to the new error. It also rebuilds
 * the device_names map used to show AP names. visible_clients filters and sorts pointers into
 * state.clients, so its result holds only until the next apply_snapshot, and client_selected
 * indexes this list.
 */
#include "tui/dashboard_state.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "api/types/display.hpp"
#include "api/types/mac.hpp"
#include "platform/unicode.hpp"

namespace quarn::tui {

DashboardState new_dashboard_state() { return DashboardState{}; }

void apply_snapshot(DashboardState& state, DashboardSnapshot snapshot) {
    state.loading = false;
    state.sysinfo = std::move(snapshot.sysinfo);
    state.host_system = std::move(snapshot.host_system);
    state.clients = std::move(snapshot.clients);
    if (snapshot.health) {
        state.health = std::move(*snapshot.health);
        state.health_error.reset();
    } else {
        state.health_error = std::move(snapshot.health.error());
    }
    if (snapshot.devices) {
        state.devices = std::move(*snapshot.devices);
        state.devices_error.reset();
        // Names are rebuilt only from a good device list, keyed by normalized MAC so any MAC
        // spelling finds them; a failed device part leaves the old names in place.
        state.device_names.clear();
        for (const auto& device : state.devices) {
            if (device.mac && device.name) state.device_names[normalize_mac(*device.mac)] = *device.name;
        }
    } else {
        state.devices_error = std::move(snapshot.devices.error());
    }
    // A successful pass clears the error left by an earlier failed pass or action.
    state.last_error.reset();
}

std::optional<std::string> device_name_for_mac(const DashboardState& state, std::string_view mac) {
    const auto found = state.device_names.find(normalize_mac(mac));
    if (found == state.device_names.end()) return std::nullopt;
    return found->second;
}

std::string client_label(const api::LegacyClient& client) {
    if (client.name) return *client.name;
    if (client.hostname) return *client.hostname;
    return "-";
}

namespace {

// The numeric pieces of a dotted address; pieces that are not unsigned 32-bit numbers are dropped.
std::vector<std::uint32_t> address_key(const std::optional<std::string>& ip) {
    const std::string text = ip.value_or("255.255.255.255");
    std::vector<std::uint32_t> key;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('.', start), text.size());
        std::string_view piece(text.data() + start, end - start);
        // One leading plus is dropped because from_chars rejects it; a second sign makes the piece
        // invalid.
        if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
        std::uint32_t value = 0;
        if (!piece.empty() && piece.front() != '+' && piece.front() != '-') {
            auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
            if (ec == std::errc{} && ptr == piece.data() + piece.size()) key.push_back(value);
        }
        start = end + 1;
    }
    return key;
}

std::uint64_t total_of(const api::LegacyClient& client) {
    // Saturates, so two huge counters cannot wrap to a small total.
    return saturating_add(client.tx_bytes.value_or(0), client.rx_bytes.value_or(0));
}

}  // namespace

std::vector<const api::LegacyClient*> visible_clients(const DashboardState& state) {
    std::vector<const api::LegacyClient*> kept;
    const std::string filter = platform::to_lower(state.filter);
    for (const auto& client : state.clients) {
        // A client is kept when the lowercased filter is a substring of its label, its IP or its
        // MAC as the controller wrote it.
        if (!filter.empty()) {
            const auto contains = [&filter](const std::string& text) {
                return platform::to_lower(text).find(filter) != std::string::npos;
            };
            if (!contains(client_label(client)) && !contains(client.ip.value_or("")) &&
                !contains(client.mac.value_or(""))) {
                continue;
            }
        }
        kept.push_back(&client);
    }
    switch (state.sort_mode) {
        case SortMode::Total:
            // Largest total first. Stable sorts keep the controller's order among equal keys.
            std::stable_sort(kept.begin(), kept.end(),
                             [](const auto* a, const auto* b) { return total_of(*a) > total_of(*b); });
            break;
        case SortMode::Name: {
            std::vector<std::pair<std::string, const api::LegacyClient*>> keyed;
            // Each key is computed once per client rather than in every comparison.
            for (const auto* c : kept) keyed.emplace_back(platform::to_lower(client_label(*c)), c);
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (std::size_t i = 0; i < kept.size(); ++i) kept[i] = keyed[i].second;
            break;
        }
        case SortMode::Ip: {
            std::vector<std::pair<std::vector<std::uint32_t>, const api::LegacyClient*>> keyed;
            for (const auto* c : kept) keyed.emplace_back(address_key(c->ip), c);
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (std::size_t i = 0; i < kept.size(); ++i) kept[i] = keyed[i].second;
            break;
        }
    }
    return kept;
}

}  // namespace quarn::tui
