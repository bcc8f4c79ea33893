// Client records: `Client` of the integration client list and `LegacyClient`, a station of the
// legacy station list. Declared once as field tables; the record framework reads them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "api/types/record.hpp"

namespace quarn::api {

struct Client {
    std::optional<std::string> mac_address{};
    std::optional<std::string> ip_address{};
    std::optional<std::string> name{};
    std::optional<std::string> hostname{};
    std::optional<std::string> client_type{};  // "WIRED", "WIRELESS" or the controller's other words
    std::optional<std::string> connected_at{};

    bool operator==(const Client&) const = default;
};

template <>
struct RecordInfo<Client> {
    static constexpr std::string_view name = "Client";
    static constexpr auto fields = std::tuple{
        field<&Client::mac_address>("macAddress", Presence::optional),
        field<&Client::ip_address>("ipAddress", Presence::optional),
        field<&Client::name>("name", Presence::optional),
        field<&Client::hostname>("hostname", Presence::optional),
        field<&Client::client_type>("clientType", Presence::optional, {"type"}),
        field<&Client::connected_at>("connectedAt", Presence::optional),
    };
};

struct LegacyClient {
    std::string id{};  // the record id that client updates address
    std::optional<std::string> mac{};
    std::optional<std::string> ip{};
    std::optional<std::string> hostname{};
    std::optional<std::string> name{};
    bool is_wired = false;
    bool blocked = false;
    bool fixed_ap_enabled = false;
    std::optional<std::string> fixed_ap_mac{};
    std::optional<std::uint64_t> uptime{};  // seconds
    std::optional<std::uint64_t> tx_bytes{};
    std::optional<std::uint64_t> rx_bytes{};
    std::optional<std::int32_t> signal{};  // dBm
    std::optional<std::string> ap_mac{};
    std::optional<std::string> essid{};
    std::optional<std::string> network{};
    std::optional<std::uint32_t> vlan{};

    bool operator==(const LegacyClient&) const = default;
};

template <>
struct RecordInfo<LegacyClient> {
    static constexpr std::string_view name = "LegacyClient";
    static constexpr auto fields = std::tuple{
        field<&LegacyClient::id>("_id", Presence::required),
        field<&LegacyClient::mac>("mac", Presence::optional),
        field<&LegacyClient::ip>("ip", Presence::optional),
        field<&LegacyClient::hostname>("hostname", Presence::optional),
        field<&LegacyClient::name>("name", Presence::optional),
        field<&LegacyClient::is_wired>("is_wired", Presence::defaulted),
        field<&LegacyClient::blocked>("blocked", Presence::defaulted),
        field<&LegacyClient::fixed_ap_enabled>("fixed_ap_enabled", Presence::defaulted),
        field<&LegacyClient::fixed_ap_mac>("fixed_ap_mac", Presence::optional),
        field<&LegacyClient::uptime>("uptime", Presence::optional),
        field<&LegacyClient::tx_bytes>("tx_bytes", Presence::optional),
        field<&LegacyClient::rx_bytes>("rx_bytes", Presence::optional),
        field<&LegacyClient::signal>("signal", Presence::optional),
        field<&LegacyClient::ap_mac>("ap_mac", Presence::optional),
        field<&LegacyClient::essid>("essid", Presence::optional),
        field<&LegacyClient::network>("network", Presence::optional),
        field<&LegacyClient::vlan>("vlan", Presence::optional),
    };
};

// Field positions of a decoded key (aliases too), or the field count for any other key.
constexpr std::size_t client_field_index(std::string_view key) { return field_index<Client>(key); }
constexpr std::size_t legacy_client_field_index(std::string_view key) {
    return field_index<LegacyClient>(key);
}

// The client's name, else its host name, else "-", without a default-name MAC suffix.
std::string client_display_name(const LegacyClient& client);

// tx_bytes + rx_bytes when both are known, held at the largest value instead of wrapping.
std::optional<std::uint64_t> total_bytes(const LegacyClient& client);

}  // namespace quarn::api
