/*
 * Writes merged clients as JSON rows directly through a JsonWriter, reading each field from a
 * ClientList and its paired station instead of building a value per row. client_row_keys fixes the
 * thirteen keys, and write_client_row uses their positions as field indices. A KeyMask made from a
 * field selection decides which keys appear. The span overloads first convert merged clients to a
 * ClientList, and the two string functions wrap the rows in pretty JSON, either bare or inside a
 * list envelope with limit, offset and total.
 */
#include "commands/clients/clients_json.hpp"

#include "api/types/display.hpp"
#include "api/types/mac.hpp"
#include "output/json_array_parts.hpp"
#include "output/print.hpp"

namespace quarn::commands {

namespace {

void write_client_row(JsonWriter& json, const api::ClientList& list, std::size_t i, KeyMask mask) {
    const api::ListedClient& c = list.clients[i];
    // s is null when client i has no paired station; the station text fields and blocked are then
    // null.
    const api::ListedStation* s = list.station(i);
    const auto station_text = [&](api::TextRef api::ListedStation::*member) {
        return s ? list.stations.text(s->*member) : std::nullopt;
    };
    // With no station, the lambda yields a value-initialised result of whatever type the reader
    // returns, and the field is written from that default.
    const auto station_number = [&](auto read) { return s ? read(*s) : decltype(read(*s))(); };
    JsonObject row(json, client_row_keys(), mask);
    row.field(0, s ? std::optional<bool>(s->blocked) : std::nullopt);
    row.field(1, list.clients.text(c.connected_at));
    row.field(2, station_text(&api::ListedStation::ip));
    // member returns null when the mask leaves out key 3, so the MAC is normalised and formatted
    // only when it will be written.
    if (JsonWriter* mac = row.member(3)) {
        if (const auto text = list.clients.text(c.mac)) {
            mac->string(format_mac(normalize_mac(*text)));
        } else {
            mac->null();
        }
    }
    // name is always written as a string, never null, taken from the list's own name for row i.
    if (JsonWriter* name = row.member(4)) name->string(list.clients.name(i));
    row.field(5, station_text(&api::ListedStation::network));
    row.field(6, station_number(api::station_rx_bytes));
    row.field(7, station_number(api::station_signal));
    row.field(8, station_text(&api::ListedStation::essid));
    row.field(9, station_number(api::station_tx_bytes));
    row.field(10, list.clients.text(c.client_type));
    row.field(11, station_number(api::station_uptime));
    row.field(12, station_number(api::station_vlan));
}

}  // namespace

const JsonKeys& client_row_keys() {
    static const JsonKeys keys{"blocked", "connected_at", "ip",       "mac",  "name",   "network", "rx_bytes",
                               "signal",  "ssid",         "tx_bytes", "type", "uptime", "vlan"};
    return keys;
}

void write_client_rows(JsonWriter& json, const api::ClientList& list, std::size_t first, std::size_t count,
                       KeyMask mask) {
    // The callback's index starts at zero within the slice, so first is added to reach the list
    // position: first 20 and count 5 write rows 20 to 24.
    write_array_in_parts(json, count, [&](JsonWriter& writer, std::size_t i) {
        write_client_row(writer, list, first + i, mask);
    });
}

void write_client_rows(JsonWriter& json, std::span<const api::MergedClient> clients, KeyMask mask) {
    const api::ClientList list = api::to_client_list(clients);
    write_client_rows(json, list, 0, list.size(), mask);
}

std::string client_rows_json(std::span<const api::MergedClient> clients,
                             const std::optional<FieldSelection>& fields) {
    const KeyMask mask = selected_keys(client_row_keys(), fields);
    return pretty_json_text([&](JsonWriter& json) { write_client_rows(json, clients, mask); });
}

std::string client_list_envelope_json(std::span<const api::MergedClient> page,
                                      const std::optional<FieldSelection>& fields, std::uint64_t limit,
                                      std::uint64_t offset, std::uint64_t total) {
    const KeyMask mask = selected_keys(client_row_keys(), fields);
    return pretty_json_text([&](JsonWriter& json) {
        write_list_envelope(json, limit, offset, total,
                            [&](JsonWriter& items) { write_client_rows(items, page, mask); });
    });
}

}  // namespace quarn::commands
