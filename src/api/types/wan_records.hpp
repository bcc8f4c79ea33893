// WAN status records: a legacy device record read as `GatewayWanStatus` (its type code and its
// three WAN slots), each slot a `WanInterface`, a cellular uplink's modem readings a
// `CellularStatus`. Readings that cannot be negative read a negative value as none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "api/types/record.hpp"
#include "api/types/special_kinds.hpp"

namespace quarn::api {

struct CellularStatus {
    std::optional<double> signal_pct{};  // negative reads as none
    std::optional<std::string> rat{};    // radio access technology
    std::optional<double> lte_rsrp{};
    std::optional<double> lte_rsrq{};
    std::optional<double> lte_sinr{};

    bool operator==(const CellularStatus&) const = default;
};

template <>
struct RecordInfo<CellularStatus> {
    static constexpr std::string_view name = "CellularStatus";
    static constexpr auto fields = std::tuple{
        field<&CellularStatus::signal_pct, NonNegativeF64>("signal_pct", Presence::defaulted),
        field<&CellularStatus::rat>("rat", Presence::optional),
        field<&CellularStatus::lte_rsrp>("lte_rsrp", Presence::optional),
        field<&CellularStatus::lte_rsrq>("lte_rsrq", Presence::optional),
        field<&CellularStatus::lte_sinr>("lte_sinr", Presence::optional),
    };
};

struct WanInterface {
    std::optional<std::string> name{};
    std::optional<std::string> ifname{};
    bool enable = false;
    bool up = false;
    std::optional<std::string> ip{};
    std::optional<double> availability{};  // negative reads as none
    std::optional<double> latency{};       // milliseconds; negative reads as none
    std::optional<std::uint64_t> speed{};  // Mbit/s; the counters below read a negative as none
    std::optional<std::uint64_t> rx_bytes{};
    std::optional<std::uint64_t> tx_bytes{};
    std::optional<std::uint64_t> rx_rate{};
    std::optional<std::uint64_t> tx_rate{};
    std::optional<CellularStatus> mbb{};  // present marks a cellular uplink
    std::optional<std::string> mbb_state{};

    bool operator==(const WanInterface&) const = default;
};

template <>
struct RecordInfo<WanInterface> {
    static constexpr std::string_view name = "WanInterface";
    static constexpr auto fields = std::tuple{
        field<&WanInterface::name>("name", Presence::optional),
        field<&WanInterface::ifname>("ifname", Presence::optional),
        field<&WanInterface::enable>("enable", Presence::defaulted),
        field<&WanInterface::up>("up", Presence::defaulted),
        field<&WanInterface::ip>("ip", Presence::optional),
        field<&WanInterface::availability, NonNegativeF64>("availability", Presence::defaulted),
        field<&WanInterface::latency, NonNegativeF64>("latency", Presence::defaulted),
        field<&WanInterface::speed, NonNegativeU64>("speed", Presence::defaulted),
        field<&WanInterface::rx_bytes, NonNegativeU64>("rx_bytes", Presence::defaulted),
        field<&WanInterface::tx_bytes, NonNegativeU64>("tx_bytes", Presence::defaulted),
        field<&WanInterface::rx_rate, NonNegativeU64>("rx_rate", Presence::defaulted),
        field<&WanInterface::tx_rate, NonNegativeU64>("tx_rate", Presence::defaulted),
        field<&WanInterface::mbb>("mbb", Presence::optional),
        field<&WanInterface::mbb_state>("mbb_state", Presence::optional),
    };
};

constexpr std::size_t wan_interface_field_index(std::string_view key) {
    return field_index<WanInterface>(key);
}

struct GatewayWanStatus {
    std::optional<std::string> type{};  // "qgw" and "qcn" mark a gateway
    std::optional<WanInterface> wan1{};
    std::optional<WanInterface> wan2{};
    std::optional<WanInterface> wan3{};

    bool operator==(const GatewayWanStatus&) const = default;
};

template <>
struct RecordInfo<GatewayWanStatus> {
    static constexpr std::string_view name = "GatewayWanStatus";
    static constexpr auto fields = std::tuple{
        field<&GatewayWanStatus::type>("type", Presence::optional),
        field<&GatewayWanStatus::wan1>("wan1", Presence::optional),
        field<&GatewayWanStatus::wan2>("wan2", Presence::optional),
        field<&GatewayWanStatus::wan3>("wan3", Presence::optional),
    };
};

constexpr bool is_gateway_type(const std::optional<std::string>& type) {
    return type && (*type == "qgw" || *type == "qcn");
}

}  // namespace quarn::api
