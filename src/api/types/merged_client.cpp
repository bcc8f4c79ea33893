/*
 * Turns a MergedClient into its JSON row, and a span of them into a ClientList. Name, type and
 * connection time come from the integration client. The network fields come from the paired legacy
 * station through from_legacy, with null where either is missing. to_client_list adds each client
 * in order and records its station's index, or no_station, in a parallel vector.
 */
#include "api/types/merged_client.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "api/types/display.hpp"
#include "api/types/mac.hpp"

namespace quarn::api {

namespace {

// An empty optional becomes JSON null; a present one goes through nlohmann::json's own conversion
// for T.
template <class T>
nlohmann::json or_null(const std::optional<T>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

// A legacy value when the station and the value are both there.
template <class T>
nlohmann::json from_legacy(const std::optional<LegacyClient>& legacy,
                           std::optional<T> LegacyClient::*member) {
    // The pointer to member picks the optional field, so one helper serves ip, essid, signal and
    // the rest.
    return legacy ? or_null((*legacy).*member) : nlohmann::json(nullptr);
}

}  // namespace

nlohmann::json merged_client_json(const MergedClient& merged) {
    const Client& c = merged.client;
    const auto& legacy = merged.legacy;
    nlohmann::json row = nlohmann::json::object();
    row["name"] = display_name(c.name, c.hostname, c.mac_address);
    // Normalising first means "AA-BB-CC-DD-EE-FF" and "aa:bb:cc:dd:ee:ff" show alike; text that is
    // not a MAC shows lower-cased, without separators.
    row["mac"] =
        c.mac_address ? nlohmann::json(format_mac(normalize_mac(*c.mac_address))) : nlohmann::json(nullptr);
    row["ip"] = from_legacy(legacy, &LegacyClient::ip);
    row["type"] = or_null(c.client_type);
    row["ssid"] = from_legacy(legacy, &LegacyClient::essid);
    row["signal"] = from_legacy(legacy, &LegacyClient::signal);
    row["uptime"] = from_legacy(legacy, &LegacyClient::uptime);
    row["network"] = from_legacy(legacy, &LegacyClient::network);
    row["vlan"] = from_legacy(legacy, &LegacyClient::vlan);
    row["tx_bytes"] = from_legacy(legacy, &LegacyClient::tx_bytes);
    row["rx_bytes"] = from_legacy(legacy, &LegacyClient::rx_bytes);
    // blocked is read directly rather than through from_legacy, so only a missing station gives
    // null.
    row["blocked"] = legacy ? nlohmann::json(legacy->blocked) : nlohmann::json(nullptr);
    row["connected_at"] = or_null(c.connected_at);
    return row;
}

ClientList to_client_list(std::span<const MergedClient> merged) {
    ClientList list;
    list.clients.reserve(merged.size());
    list.station_of.reserve(merged.size());
    for (const MergedClient& m : merged) {
        list.clients.add(m.client);
        if (m.legacy) {
            // The store's size before add is the new station's index: with two stations stored,
            // this one is 2.
            list.station_of.push_back(static_cast<std::uint32_t>(list.stations.size()));
            list.stations.add(*m.legacy);
        } else {
            list.station_of.push_back(no_station);
        }
    }
    return list;
}

}  // namespace quarn::api
