// Client list assembly: the filters of `clients list`, the pairing of integration clients with
// the legacy stations of the same MAC address, the station lookup by MAC, and the traffic
// order of `clients top`. Pure functions over records; the requests live in clients_fetch.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "api/types/client_list.hpp"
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

// Station positions by MAC address, each taken at most once. An address of twelve hex digits
// is found by its 64-bit key in an open-addressed table (no text made or hashed); any other
// address by its normalised text.
class StationsByMac {
  public:
    explicit StationsByMac(std::size_t expected = 0);
    // A later position of the same address replaces the earlier one.
    void insert_or_assign(std::string_view mac, std::size_t position);
    // The position of the address, which is then gone.
    std::optional<std::size_t> take(std::string_view mac);

  private:
    struct Slot {
        std::uint64_t key = 0;
        std::size_t position = 0;
        enum class State : unsigned char { empty, held, taken } state = State::empty;
    };
    Slot& slot_of(std::uint64_t key);
    void grow();

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    std::unordered_map<std::string, std::size_t> others_;
};

// MAC -> station; stations without a MAC are left out, the last one of a MAC wins. The map
// holds positions in `stations`, so a station is moved once, into its client's row.
struct LegacyIndex {
    std::vector<api::LegacyClient> stations;
    StationsByMac by_mac;
};
LegacyIndex index_legacy_clients(std::vector<api::LegacyClient> stations);

// One MergedClient per client, in order; a paired station is taken out of the map, so a
// second client of the same MAC gets none.
std::vector<api::MergedClient> pair_legacy_clients(std::vector<api::Client> clients, LegacyIndex& index);

// Linear in the two list sizes: index, then pair. Unclaimed stations are dropped.
std::vector<api::MergedClient> merge_clients(std::vector<api::Client> clients,
                                             std::vector<api::LegacyClient> stations);

// Fills list.station_of: each client's station by the same rule as merge_clients (the last
// station of a MAC, for the first client of that MAC), as positions in list.stations.
void pair_listed_stations(api::ClientList& list);

// The first station whose normalised `mac` equals `normalized_mac` (already normalised).
std::optional<api::LegacyClient> find_client_by_mac(std::vector<api::LegacyClient> stations,
                                                    const std::string& normalized_mac);

// tx_bytes + rx_bytes (saturating) when both are known.
std::optional<std::uint64_t> total_traffic(const api::LegacyClient& client);

// Stable: stations with a total first, by total descending; then those without one.
void sort_clients_by_traffic(std::vector<api::LegacyClient>& stations);

}  // namespace quarn::commands
