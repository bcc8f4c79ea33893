// `MergedClient`: an integration `Client` paired with the legacy station of the same MAC address,
// and its JSON row in the clients list (`merged_client_json`). The pairing itself is
// commands::merge_clients.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "api/types/client_list.hpp"
#include "api/types/client_records.hpp"

namespace quarn::api {

struct MergedClient {
    Client client{};
    std::optional<LegacyClient> legacy{};  // none when the station list lacks the MAC

    bool operator==(const MergedClient&) const = default;
};

// The row: name, mac, ip, type, ssid, signal, uptime, network, vlan, tx_bytes, rx_bytes, blocked,
// connected_at; every key always present, a missing value null.
nlohmann::json merged_client_json(const MergedClient& merged);

// The same rows as a ClientList: each client with its station by index.
ClientList to_client_list(std::span<const MergedClient> merged);

}  // namespace quarn::api
