/*
 * Works on client records only and makes no requests. Clients are filtered by type and by name,
 * and the legacy stations are indexed by their normalised MAC. Each client then takes the station
 * found at its MAC position out of the index. The file also finds a single station by MAC and
 * orders stations by their total traffic.
 */
#include "commands/clients_merge.hpp"

#include <algorithm>
#include <utility>

#include "api/types/display.hpp"
#include "api/types/mac.hpp"
#include "platform/unicode.hpp"

namespace quarn::commands {

bool client_matches_filter(const api::Client& client, const ClientFilter& filter) {
    // Setting both wired and wireless rejects every client, because no type can equal both
    // strings.
    if (filter.wired && client.client_type != "WIRED") return false;
    if (filter.wireless && client.client_type != "WIRELESS") return false;
    if (filter.name) {
        const std::string& text = client.name ? *client.name : client.hostname ? *client.hostname : std::string("-");
        // For example, the search "Pi" matches the name "raspberrypi". An empty search text
        // matches every client, since find returns 0 for an empty needle.
        if (platform::to_lower(text).find(platform::to_lower(*filter.name)) == std::string::npos) return false;
    }
    return true;
}

std::vector<api::Client> filter_clients(std::vector<api::Client> clients, const ClientFilter& filter) {
    std::erase_if(clients, [&](const api::Client& client) { return !client_matches_filter(client, filter); });
    return clients;
}

LegacyIndex index_legacy_clients(std::vector<api::LegacyClient> stations) {
    LegacyIndex index{std::move(stations), {}};
    index.by_mac.reserve(index.stations.size());
    for (std::size_t i = 0; i < index.stations.size(); ++i) {
        const auto& mac = index.stations[i].mac;
        // insert_or_assign overwrites the position stored for a repeated MAC, so an earlier
        // station with that MAC stays in the vector but is never claimed.
        if (mac) index.by_mac.insert_or_assign(normalize_mac(*mac), i);
    }
    return index;
}

std::vector<api::MergedClient> pair_legacy_clients(std::vector<api::Client> clients, LegacyIndex& index) {
    std::vector<api::MergedClient> merged;
    merged.reserve(clients.size());
    for (api::Client& client : clients) {
        std::optional<api::LegacyClient> legacy;
        if (client.mac_address) {
            // The station is moved out of the vector by its stored position; because the map entry
            // is extracted first, that moved-from slot can never be looked up again.
            if (auto node = index.by_mac.extract(normalize_mac(*client.mac_address)))
                legacy = std::move(index.stations[node.mapped()]);
        }
        merged.push_back(api::MergedClient{std::move(client), std::move(legacy)});
    }
    return merged;
}

std::vector<api::MergedClient> merge_clients(std::vector<api::Client> clients,
                                             std::vector<api::LegacyClient> stations) {
    LegacyIndex index = index_legacy_clients(std::move(stations));
    return pair_legacy_clients(std::move(clients), index);
}

std::optional<api::LegacyClient> find_client_by_mac(std::vector<api::LegacyClient> stations,
                                                    const std::string& normalized_mac) {
    for (api::LegacyClient& station : stations) {
        // Because the vector is taken by value, the matching station can be moved out of it
        // instead of copied.
        if (station.mac && normalize_mac(*station.mac) == normalized_mac) return std::move(station);
    }
    return std::nullopt;
}

std::optional<std::uint64_t> total_traffic(const api::LegacyClient& client) {
    return sum_counters(client.tx_bytes, client.rx_bytes);
}

void sort_clients_by_traffic(std::vector<api::LegacyClient>& stations) {
    // When both totals are known, the larger comes first, so 900 sorts ahead of 500. A known total
    // sorts ahead of an unknown one, and two unknown totals compare equal, so stable_sort keeps
    // them in their input order.
    std::stable_sort(stations.begin(), stations.end(), [](const api::LegacyClient& a, const api::LegacyClient& b) {
        const auto ta = total_traffic(a);
        const auto tb = total_traffic(b);
        if (ta && tb) return *ta > *tb;
        return ta.has_value() && !tb.has_value();
    });
}

}  // namespace quarn::commands
