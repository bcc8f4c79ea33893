// Client list assembly: the filters of `clients list`, the pairing of integration clients with
// the legacy stations of the same MAC address, the station lookup by MAC, and the traffic
// order of `clients top`. Pure functions over records; the requests live in clients_fetch.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "api/types/client_records.hpp"
#include "api/types/merged_client.hpp"

namespace quarn::commands {

// The filter options of `clients list`.
struct ClientFilter {
    bool wired = false;
    bool wireless = false;
    std::optional<std::string> name;  // search text, matched case-insensitively anywhere
};

// wired: clientType exactly "WIRED"; wireless: exactly "WIRELESS"; name: the lower-cased
// name (else hostname, else "-") contains the lower-cased search text. Integration record only.
bool client_matches_filter(const api::Client& client, const ClientFilter& filter);
std::vector<api::Client> filter_clients(std::vector<api::Client> clients, const ClientFilter& filter);

// Normalised MAC -> station; stations without a MAC are left out, the last one of a MAC wins.
// The map holds positions in `stations`, so a station is moved once, into its client's row.
struct LegacyIndex {
    std::vector<api::LegacyClient> stations;
    std::unordered_map<std::string, std::size_t> by_mac;
};
LegacyIndex index_legacy_clients(std::vector<api::LegacyClient> stations);

// One MergedClient per client, in order; a paired station is taken out of the map, so a
// second client of the same MAC gets none.
std::vector<api::MergedClient> pair_legacy_clients(std::vector<api::Client> clients, LegacyIndex& index);

// Linear in the two list sizes: index, then pair. Unclaimed stations are dropped.
std::vector<api::MergedClient> merge_clients(std::vector<api::Client> clients,
                                             std::vector<api::LegacyClient> stations);

// The first station whose normalised `mac` equals `normalized_mac` (already normalised).
std::optional<api::LegacyClient> find_client_by_mac(std::vector<api::LegacyClient> stations,
                                                    const std::string& normalized_mac);

// tx_bytes + rx_bytes (saturating) when both are known.
std::optional<std::uint64_t> total_traffic(const api::LegacyClient& client);

// Stable: stations with a total first, by total descending; then those without one.
void sort_clients_by_traffic(std::vector<api::LegacyClient>& stations);

}  // namespace quarn::commands
