/*
 * Filters integration clients, pairs each one with the legacy station of the same MAC address,
 * finds a single station by MAC, and orders stations by traffic. StationsByMac is the shared
 * index: stations are inserted by position, and each position can be taken once, so a station goes
 * to at most one client. merge_clients and pair_listed_stations both index the stations and then
 * walk the clients in order. merge_clients moves owned records, while pair_listed_stations fills
 * position links inside a ClientList.
 */
#include "commands/clients/clients_merge.hpp"

#include <algorithm>
#include <utility>

#include "api/types/display.hpp"
#include "api/types/mac.hpp"
#include "platform/unicode.hpp"

namespace quarn::commands {

bool client_matches_filter(const api::Client& client, const ClientFilter& filter) {
    // Setting both wired and wireless lets no client pass, since one type cannot equal both
    // strings.
    if (filter.wired && client.client_type != "WIRED") return false;
    if (filter.wireless && client.client_type != "WIRELESS") return false;
    if (filter.name) {
        const std::string& text = client.name       ? *client.name
                                  : client.hostname ? *client.hostname
                                                    : std::string("-");
        // An empty search text matches every client, because find of an empty string returns zero.
        if (platform::to_lower(text).find(platform::to_lower(*filter.name)) == std::string::npos)
            return false;
    }
    return true;
}

std::vector<api::Client> filter_clients(std::vector<api::Client> clients, const ClientFilter& filter) {
    std::erase_if(clients, [&](const api::Client& client) { return !client_matches_filter(client, filter); });
    return clients;
}

namespace {

// Fibonacci hashing: the key's bits spread over the table's index bits.
std::size_t slot_index(std::uint64_t key, std::size_t mask) {
    // The mask is the table size minus one, so the table size must be a power of two for every
    // slot to be reachable.
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

}  // namespace

StationsByMac::StationsByMac(std::size_t expected) {
    std::size_t size = 16;
    while (size < 2 * expected) size *= 2;
    slots_.resize(size);
}

StationsByMac::Slot& StationsByMac::slot_of(std::uint64_t key) {
    const std::size_t mask = slots_.size() - 1;
    // Linear probing: taken slots keep their key and stay non-empty, so a probe passes over them
    // to entries stored further on, and it stops at a matching key so that slot is reused.
    for (std::size_t i = slot_index(key, mask);; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.state == Slot::State::empty || slot.key == key) return slot;
    }
}

void StationsByMac::grow() {
    // A doubled, empty vector is swapped in, and the old slots are placed again, taken ones
    // included, so used_ still counts them.
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old)
        if (slot.state != Slot::State::empty) slot_of(slot.key) = slot;
}

void StationsByMac::insert_or_assign(std::string_view mac, std::size_t position) {
    const auto key = mac_key(mac);
    if (!key) {
        others_.insert_or_assign(normalize_mac(mac), position);
        return;
    }
    // At most half full, so a probe always ends at an empty slot.
    if (2 * (used_ + 1) > slots_.size()) grow();
    Slot& slot = slot_of(*key);
    // Reusing a held or taken slot of the same key adds nothing to used_.
    if (slot.state == Slot::State::empty) ++used_;
    slot = Slot{*key, position, Slot::State::held};
}

std::optional<std::size_t> StationsByMac::take(std::string_view mac) {
    const auto key = mac_key(mac);
    if (!key) {
        auto node = others_.extract(normalize_mac(mac));
        if (!node) return std::nullopt;
        return node.mapped();
    }
    Slot& slot = slot_of(*key);
    if (slot.state != Slot::State::held) return std::nullopt;
    // The slot is marked taken rather than emptied, so probe chains through it stay unbroken and a
    // second take of the same address finds nothing.
    slot.state = Slot::State::taken;
    return slot.position;
}

LegacyIndex index_legacy_clients(std::vector<api::LegacyClient> stations) {
    const std::size_t count = stations.size();
    LegacyIndex index{std::move(stations), StationsByMac(count)};
    for (std::size_t i = 0; i < index.stations.size(); ++i) {
        const auto& mac = index.stations[i].mac;
        if (mac) index.by_mac.insert_or_assign(*mac, i);
    }
    return index;
}

std::vector<api::MergedClient> pair_legacy_clients(std::vector<api::Client> clients, LegacyIndex& index) {
    std::vector<api::MergedClient> merged;
    merged.reserve(clients.size());
    for (api::Client& client : clients) {
        std::optional<api::LegacyClient> legacy;
        if (client.mac_address) {
            // Each position can be taken only once, so no station is moved out twice.
            if (const auto position = index.by_mac.take(*client.mac_address))
                legacy = std::move(index.stations[*position]);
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

void pair_listed_stations(api::ClientList& list) {
    StationsByMac by_mac(list.stations.size());
    for (std::size_t i = 0; i < list.stations.size(); ++i) {
        if (const auto mac = list.stations.text(list.stations[i].mac)) by_mac.insert_or_assign(*mac, i);
    }
    // Clients without MAC text, or whose MAC has no station left, keep no_station.
    list.station_of.assign(list.clients.size(), api::no_station);
    for (std::size_t i = 0; i < list.clients.size(); ++i) {
        const auto mac = list.clients.text(list.clients[i].mac);
        if (!mac) continue;
        if (const auto position = by_mac.take(*mac))
            list.station_of[i] = static_cast<std::uint32_t>(*position);
    }
}

std::optional<api::LegacyClient> find_client_by_mac(std::vector<api::LegacyClient> stations,
                                                    const std::string& normalized_mac) {
    // Addresses with a key compare by key, the others by their normalised text. The text given
    // has a key only as twelve lower-case hex digits (its own normalised form).
    const bool lower_case = std::ranges::none_of(normalized_mac, [](char c) { return c >= 'A' && c <= 'Z'; });
    // A text with upper-case letters, or with a length other than twelve, gets no key. It then
    // never equals a station that has a key, and only keyless stations are compared by their
    // normalised text.
    const auto key = normalized_mac.size() == 12 && lower_case ? mac_key(normalized_mac) : std::nullopt;
    for (api::LegacyClient& station : stations) {
        if (!station.mac) continue;
        const auto station_key = mac_key(*station.mac);
        const bool same =
            key || station_key ? key == station_key : normalize_mac(*station.mac) == normalized_mac;
        if (same) return std::move(station);
    }
    return std::nullopt;
}

std::optional<std::uint64_t> total_traffic(const api::LegacyClient& client) {
    return sum_counters(client.tx_bytes, client.rx_bytes);
}

void sort_clients_by_traffic(std::vector<api::LegacyClient>& stations) {
    std::stable_sort(stations.begin(), stations.end(),
                     [](const api::LegacyClient& a, const api::LegacyClient& b) {
                         const auto ta = total_traffic(a);
                         const auto tb = total_traffic(b);
                         // Equal totals, and pairs where neither has a total, compare false, so
                         // stable_sort keeps their input order; totals 5, none and 9 end up as 9,
                         // 5, none.
                         if (ta && tb) return *ta > *tb;
                         return ta.has_value() && !tb.has_value();
                     });
}

}  // namespace quarn::commands
