// Port-table records: `PortEntry` (one port of a device's port table), `LastConnection` (the
// device last seen on a port) and `DeviceWithPorts` (a legacy device read with its port table).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "api/types/record.hpp"
#include "api/types/special_kinds.hpp"

namespace quarn::api {

// The device last seen on a port; all three fields are marked optional, so each may be missing
// from the body.
struct LastConnection {
    std::optional<std::string> mac{};
    std::optional<bool> connected{};
    std::optional<std::uint64_t> last_seen{};  // the controller's stamp, held as sent

    bool operator==(const LastConnection&) const = default;
};

template <>
struct RecordInfo<LastConnection> {
    static constexpr std::string_view name = "LastConnection";
    static constexpr auto fields = std::tuple{
        field<&LastConnection::mac>("mac", Presence::optional),
        field<&LastConnection::connected>("connected", Presence::optional),
        field<&LastConnection::last_seen>("last_seen", Presence::optional),
    };
};

// The PoE flags answer separate questions: port_poe (capable), poe_mode (configured; "off" is
// administratively disabled), poe_enable (power flowing now), poe_good (power-good indication).
struct PortEntry {
    // The number find_port matches on; a port without it can still be listed but never found by
    // number.
    std::optional<std::uint32_t> port_idx{};
    std::optional<std::string> name{};
    std::optional<std::string> media{};
    // up, full_duplex, poe_enable and port_poe are plain defaulted bools, and PortList::add turns
    // each true one into a flag bit of its row.
    bool up = false;
    // Optional link speed; PortList keeps it in 32 bits with has_speed set only when present.
    std::optional<std::uint32_t> speed{};
    bool full_duplex = false;
    bool poe_enable = false;
    // Unlike the other optionals, this one and the voltage and current below are marked defaulted
    // and read through StringOrNumber.
    std::optional<double> poe_power{};  // watts; number or numeric text
    bool port_poe = false;
    std::optional<std::string> poe_mode{};
    std::optional<std::string> poe_class{};
    std::optional<double> poe_voltage{};  // volts; number or numeric text
    std::optional<double> poe_current{};  // milliamperes; number or numeric text
    std::optional<bool> poe_good{};
    std::optional<bool> autoneg{};
    std::optional<bool> enable{};
    std::optional<bool> is_uplink{};
    std::optional<std::string> stp_state{};
    // Error counters are kept on the record but not copied into PortList rows.
    std::optional<std::uint64_t> tx_errors{};
    std::optional<std::uint64_t> rx_errors{};
    // A nested record read by RecordInfo<LastConnection> above; PortList keeps only its mac and
    // connected.
    std::optional<LastConnection> last_connection{};
    // The byte counters PortList copies into 64-bit row fields, setting has_tx and has_rx only
    // when they are sent.
    std::optional<std::uint64_t> tx_bytes{};
    std::optional<std::uint64_t> rx_bytes{};

    bool operator==(const PortEntry&) const = default;
};

template <>
struct RecordInfo<PortEntry> {
    static constexpr std::string_view name = "PortEntry";
    // Keys equal the member names here, so renaming a member needs its key string kept. The
    // entries follow the struct's member order.
    static constexpr auto fields = std::tuple{
        field<&PortEntry::port_idx>("port_idx", Presence::optional),
        field<&PortEntry::name>("name", Presence::optional),
        field<&PortEntry::media>("media", Presence::optional),
        field<&PortEntry::up>("up", Presence::defaulted),
        field<&PortEntry::speed>("speed", Presence::optional),
        field<&PortEntry::full_duplex>("full_duplex", Presence::defaulted),
        field<&PortEntry::poe_enable>("poe_enable", Presence::defaulted),
        field<&PortEntry::poe_power, StringOrNumber>("poe_power", Presence::defaulted),
        field<&PortEntry::port_poe>("port_poe", Presence::defaulted),
        field<&PortEntry::poe_mode>("poe_mode", Presence::optional),
        field<&PortEntry::poe_class>("poe_class", Presence::optional),
        field<&PortEntry::poe_voltage, StringOrNumber>("poe_voltage", Presence::defaulted),
        field<&PortEntry::poe_current, StringOrNumber>("poe_current", Presence::defaulted),
        field<&PortEntry::poe_good>("poe_good", Presence::optional),
        field<&PortEntry::autoneg>("autoneg", Presence::optional),
        field<&PortEntry::enable>("enable", Presence::optional),
        field<&PortEntry::is_uplink>("is_uplink", Presence::optional),
        field<&PortEntry::stp_state>("stp_state", Presence::optional),
        field<&PortEntry::tx_errors>("tx_errors", Presence::optional),
        field<&PortEntry::rx_errors>("rx_errors", Presence::optional),
        field<&PortEntry::last_connection>("last_connection", Presence::optional),
        field<&PortEntry::tx_bytes>("tx_bytes", Presence::optional),
        field<&PortEntry::rx_bytes>("rx_bytes", Presence::optional),
    };
};

// The position lookup over PortEntry's field tuple, like the network wrappers; reordering the
// tuple changes its results.
constexpr std::size_t port_entry_field_index(std::string_view key) { return field_index<PortEntry>(key); }

// A legacy device holding only what port tables need: the sources of both labels (mac, then name
// or model) and its ports.
struct DeviceWithPorts {
    // Kept as sent; device_labels formats it, and PortList shows "-" when it is missing.
    std::optional<std::string> mac{};
    std::optional<std::string> name{};
    std::optional<std::string> model{};
    std::vector<PortEntry> port_table{};  // absent: no ports

    bool operator==(const DeviceWithPorts&) const = default;
};

template <>
struct RecordInfo<DeviceWithPorts> {
    static constexpr std::string_view name = "DeviceWithPorts";
    // port_table is the only defaulted field; an absent table leaves the vector empty, and
    // PortList::add then adds nothing for the device.
    static constexpr auto fields = std::tuple{
        field<&DeviceWithPorts::mac>("mac", Presence::optional),
        field<&DeviceWithPorts::name>("name", Presence::optional),
        field<&DeviceWithPorts::model>("model", Presence::optional),
        field<&DeviceWithPorts::port_table>("port_table", Presence::defaulted),
    };
};

// The first entry whose port_idx equals the number asked for.
const PortEntry* find_port(const DeviceWithPorts& device, std::uint32_t port_idx);

}  // namespace quarn::api
