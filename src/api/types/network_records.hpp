// Network and port-forward records: `Network` of the integration network list, `LegacyNetwork`
// of the legacy network configurations and `PortForward` of the port-forward rules.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "api/types/record.hpp"

namespace quarn::api {

// An entry of the integration network list; its JSON keys are camel case ("vlanId") where the
// legacy records use snake case.
struct Network {
    std::optional<std::string> name{};
    // A plain bool marked defaulted in the field list, so it holds false unless the body says
    // otherwise.
    bool enabled = false;
    // Held in 16 bits, so a VLAN id lies in 0..65535.
    std::optional<std::uint16_t> vlan_id{};
    bool is_default = false;  // the key "default"

    bool operator==(const Network&) const = default;
};

// Each field ties a member pointer to its exact JSON key string. Renaming a C++ member therefore
// leaves the key the controller sends unchanged, and the reverse is also true.
template <>
struct RecordInfo<Network> {
    static constexpr std::string_view name = "Network";
    static constexpr auto fields = std::tuple{
        field<&Network::name>("name", Presence::optional),
        field<&Network::enabled>("enabled", Presence::defaulted),
        field<&Network::vlan_id>("vlanId", Presence::optional),
        field<&Network::is_default>("default", Presence::defaulted),
    };
};

// A legacy network configuration. "_id" is its only field marked required; the name, purpose,
// subnet and DNS entries are optional and the switches are defaulted.
struct LegacyNetwork {
    std::string id{};
    std::optional<std::string> name{};
    std::optional<std::string> purpose{};
    // The legacy VLAN tag, also kept in 16 bits (0..65535), under the key "vlan" rather than
    // "vlanId".
    std::optional<std::uint16_t> vlan{};
    std::optional<std::string> ip_subnet{};
    // enabled, the three dhcpd/mdns switches below and mdns_enabled are defaulted bools, while
    // lte_lan_enabled stays optional so that absent and false differ.
    bool enabled = false;
    bool dhcpd_enabled = false;
    bool dhcpd_dns_enabled = false;
    std::optional<std::string> dhcpd_dns_1{};
    std::optional<std::string> dhcpd_dns_2{};
    bool mdns_enabled = false;
    std::optional<bool> lte_lan_enabled{};  // cellular backup

    bool operator==(const LegacyNetwork&) const = default;
};

template <>
struct RecordInfo<LegacyNetwork> {
    static constexpr std::string_view name = "LegacyNetwork";
    // The keys match the member names except "_id" for id; the entries follow the struct's member
    // order.
    static constexpr auto fields = std::tuple{
        field<&LegacyNetwork::id>("_id", Presence::required),
        field<&LegacyNetwork::name>("name", Presence::optional),
        field<&LegacyNetwork::purpose>("purpose", Presence::optional),
        field<&LegacyNetwork::vlan>("vlan", Presence::optional),
        field<&LegacyNetwork::ip_subnet>("ip_subnet", Presence::optional),
        field<&LegacyNetwork::enabled>("enabled", Presence::defaulted),
        field<&LegacyNetwork::dhcpd_enabled>("dhcpd_enabled", Presence::defaulted),
        field<&LegacyNetwork::dhcpd_dns_enabled>("dhcpd_dns_enabled", Presence::defaulted),
        field<&LegacyNetwork::dhcpd_dns_1>("dhcpd_dns_1", Presence::optional),
        field<&LegacyNetwork::dhcpd_dns_2>("dhcpd_dns_2", Presence::optional),
        field<&LegacyNetwork::mdns_enabled>("mdns_enabled", Presence::defaulted),
        field<&LegacyNetwork::lte_lan_enabled>("lte_lan_enabled", Presence::optional),
    };
};

// Every port is text as the controller writes it; a port sent as a number is refused.
struct PortForward {
    // "_id" is the only required key of a rule; every other text stays empty when its key is
    // absent.
    std::string id{};
    std::optional<std::string> name{};
    bool enabled = false;
    std::optional<std::string> proto{};
    std::optional<std::string> src{};
    std::optional<std::string> src_port{};
    std::optional<std::string> dst_port{};
    std::optional<std::string> fwd{};
    std::optional<std::string> fwd_port{};
    std::optional<std::string> pfwd_interface{};
    // A defaulted bool like enabled, so a rule without "log" reads as false.
    bool log = false;

    bool operator==(const PortForward&) const = default;
};

template <>
struct RecordInfo<PortForward> {
    static constexpr std::string_view name = "PortForward";
    // The port fields are read as strings through their std::optional<std::string> members.
    static constexpr auto fields = std::tuple{
        field<&PortForward::id>("_id", Presence::required),
        field<&PortForward::name>("name", Presence::optional),
        field<&PortForward::enabled>("enabled", Presence::defaulted),
        field<&PortForward::proto>("proto", Presence::optional),
        field<&PortForward::src>("src", Presence::optional),
        field<&PortForward::src_port>("src_port", Presence::optional),
        field<&PortForward::dst_port>("dst_port", Presence::optional),
        field<&PortForward::fwd>("fwd", Presence::optional),
        field<&PortForward::fwd_port>("fwd_port", Presence::optional),
        field<&PortForward::pfwd_interface>("pfwd_interface", Presence::optional),
        field<&PortForward::log>("log", Presence::defaulted),
    };
};

// Whatever field_index returns depends on LegacyNetwork's field tuple above, so reordering that
// tuple reaches every caller of this wrapper.
constexpr std::size_t legacy_network_field_index(std::string_view key) {
    return field_index<LegacyNetwork>(key);
}
// The same wrapper over PortForward's field tuple.
constexpr std::size_t port_forward_field_index(std::string_view key) { return field_index<PortForward>(key); }

}  // namespace quarn::api
