/*
 * Fills compact list rows: each add copies a record's shown texts into the list's TextStore and
 * keeps only TextRefs, numbers and flags in the row vector. A station's optional numbers become
 * plain fields plus bits in known, which the station_* getters turn back into optionals. Stations
 * are read from a JSON array in parts on several threads; append joins a later part's list by
 * shifting its text references past the texts already held.
 */
#include "api/types/client_list.hpp"

#include "api/types/array_in_parts.hpp"
#include "api/types/display.hpp"
#include "api/types/record.hpp"

namespace quarn::api {

// About what one row's texts take: the room is made once instead of by doubling.
void ListedClients::reserve(std::size_t count) {
    rows_.reserve(count);
    texts_.reserve(count * 64);
}

void ListedClients::add(const Client& client) {
    // display_name returns a temporary string that lives until the end of this statement, so the
    // view passed to add is still valid inside the call.
    rows_.push_back(ListedClient{
        .mac = texts_.add(client.mac_address),
        .name = texts_.add(std::string_view(display_name(client.name, client.hostname, client.mac_address))),
        .client_type = texts_.add(client.client_type),
        .connected_at = texts_.add(client.connected_at),
    });
}

// A station takes about 256 bytes of body and 48 of texts.
void ListedStations::reserve_for_body(std::size_t bytes) {
    // Example: a 1 MiB body gives 1,048,576 / 256 + 16 = 4,112 rows and 197,376 text bytes; the 16
    // keeps room when the body is tiny or empty.
    const std::size_t count = bytes / 256 + 16;
    rows_.reserve(count);
    texts_.reserve(count * 48);
}

void ListedStations::add(const LegacyClient& station) {
    ListedStation row{
        .mac = texts_.add(station.mac),
        .ip = texts_.add(station.ip),
        .essid = texts_.add(station.essid),
        .network = texts_.add(station.network),
        .blocked = station.blocked,
    };
    keep_given(station.uptime, row.uptime, row.known, ListedStation::has_uptime);
    keep_given(station.tx_bytes, row.tx_bytes, row.known, ListedStation::has_tx);
    keep_given(station.rx_bytes, row.rx_bytes, row.known, ListedStation::has_rx);
    keep_given(station.signal, row.signal, row.known, ListedStation::has_signal);
    keep_given(station.vlan, row.vlan, row.known, ListedStation::has_vlan);
    rows_.push_back(row);
}

void ListedStations::append(ListedStations&& later) {
    // base is taken before the texts are appended, since a later row's references count from the
    // start of its own store.
    const auto base = static_cast<std::uint32_t>(texts_.size());
    texts_.append(later.texts_);
    rows_.reserve(rows_.size() + later.rows_.size());
    for (ListedStation row : later.rows_) {
        row.mac = rebased(row.mac, base);
        row.ip = rebased(row.ip, base);
        row.essid = rebased(row.essid, base);
        row.network = rebased(row.network, base);
        rows_.push_back(row);
    }
}

std::optional<std::uint64_t> station_uptime(const ListedStation& s) {
    return if_given(s.known, ListedStation::has_uptime, s.uptime);
}
std::optional<std::uint64_t> station_tx_bytes(const ListedStation& s) {
    return if_given(s.known, ListedStation::has_tx, s.tx_bytes);
}
std::optional<std::uint64_t> station_rx_bytes(const ListedStation& s) {
    return if_given(s.known, ListedStation::has_rx, s.rx_bytes);
}
std::optional<std::int32_t> station_signal(const ListedStation& s) {
    return if_given(s.known, ListedStation::has_signal, s.signal);
}
std::optional<std::uint32_t> station_vlan(const ListedStation& s) {
    return if_given(s.known, ListedStation::has_vlan, s.vlan);
}

bool ValueReader<ListedStations>::read(JsonReader& r, ListedStations& out) {
    const int c = r.peek();
    // Only the first character is peeked, so a non-array fails here before any piece is read; a
    // negative peek means the input ended.
    if (c != '[') {
        if (c < 0) return r.fail_peeked(read_text::eof_value);
        return r.invalid_type("a sequence");
    }
    // A site's station list runs to megabytes, and it is read last, while nothing else can go
    // on: read in pieces of half a MiB on several threads.
    return read_array_in_parts(
        r, out,
        [](JsonReader& reader, ListedStations& part) {
            LegacyClient station;
            if (!read_record(reader, station)) return false;
            part.add(station);
            return true;
        },
        PieceOptions{.min_bytes = std::size_t{1} << 19});
}

}  // namespace quarn::api
