// The clients list held compactly for `clients list`: of each integration client and each
// station only what a list row shows (and the MAC for pairing), every text in one store per
// list. A row is a client and, by index, its station; nothing is copied to pair them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/types/client_records.hpp"
#include "api/types/envelopes.hpp"
#include "api/types/json_reader.hpp"
#include "api/types/text_store.hpp"
#include "api/types/value_readers.hpp"

namespace quarn::api {

// An integration client as a list row shows it.
struct ListedClient {
    TextRef mac;   // as the controller wrote it
    TextRef name;  // display_name(): name, else hostname, else "-", without the MAC suffix
    TextRef client_type;
    TextRef connected_at;
};

// A station as a list row shows it; `mac` only pairs it with its client.
struct ListedStation {
    TextRef mac;
    TextRef ip;
    TextRef essid;
    TextRef network;
    std::uint64_t uptime = 0;
    std::uint64_t tx_bytes = 0;
    std::uint64_t rx_bytes = 0;
    std::int32_t signal = 0;
    std::uint32_t vlan = 0;
    std::uint8_t known = 0;  // which of the numbers are there, by the bits below
    bool blocked = false;

    static constexpr std::uint8_t has_uptime = 1, has_tx = 2, has_rx = 4, has_signal = 8, has_vlan = 16;
};

class ListedClients {
  public:
    void reserve(std::size_t count);
    void add(const Client& client);
    std::size_t size() const { return rows_.size(); }
    const ListedClient& operator[](std::size_t i) const { return rows_[i]; }
    std::optional<std::string_view> text(TextRef ref) const { return texts_.get(ref); }
    // The name text, always present.
    std::string_view name(std::size_t i) const { return *texts_.get(rows_[i].name); }

  private:
    TextStore texts_;
    std::vector<ListedClient> rows_;
};

class ListedStations {
  public:
    // Room for about as many stations as `bytes` of body hold, made once.
    void reserve_for_body(std::size_t bytes);
    void add(const LegacyClient& station);
    // Adds the stations of a list read from a later part of the same body.
    void append(ListedStations&& later);
    std::size_t size() const { return rows_.size(); }
    const ListedStation& operator[](std::size_t i) const { return rows_[i]; }
    std::optional<std::string_view> text(TextRef ref) const { return texts_.get(ref); }

  private:
    TextStore texts_;
    std::vector<ListedStation> rows_;
};

// The numbers of a station, none when not given.
std::optional<std::uint64_t> station_uptime(const ListedStation& s);
std::optional<std::uint64_t> station_tx_bytes(const ListedStation& s);
std::optional<std::uint64_t> station_rx_bytes(const ListedStation& s);
std::optional<std::int32_t> station_signal(const ListedStation& s);
std::optional<std::uint32_t> station_vlan(const ListedStation& s);

// A list of stations read as a JSON array of LegacyClient records, with the same errors as
// std::vector<LegacyClient>; each element is read whole, then only its shown part kept. A
// long list is read in pieces on several threads (see array_in_parts).
template <>
struct ValueReader<ListedStations> {
    using value_type = ListedStations;
    static bool read(JsonReader& r, ListedStations& out);
};

// Rows of the list: each client and the position of its station, if any.
inline constexpr std::uint32_t no_station = std::numeric_limits<std::uint32_t>::max();
struct ClientList {
    ListedClients clients;
    ListedStations stations;
    std::vector<std::uint32_t> station_of;  // per client; no_station when unpaired

    std::size_t size() const { return clients.size(); }
    const ListedStation* station(std::size_t i) const {
        return station_of[i] == no_station ? nullptr : &stations[station_of[i]];
    }
};

}  // namespace quarn::api
