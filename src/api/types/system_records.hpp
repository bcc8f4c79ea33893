// Health, system and event records: `HealthSubsystem` of the health list, `SysInfo` of the
// legacy system information, `HostSystem` (the console's own system body) and `Event` of the
// event log and the alarm list. The API client names the endpoints.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "api/types/record.hpp"

namespace quarn::api {

struct HealthSubsystem {
    std::string subsystem{};              // "wan", "lan", "wlan" are treated specially
    std::optional<std::string> status{};  // "ok" healthy; "unknown" or none unknown
    std::optional<std::uint32_t> num_sta{};
    std::optional<std::uint32_t> num_ap{};
    std::optional<std::uint32_t> num_sw{};
    std::optional<std::string> wan_ip{};
    std::optional<std::string> isp_name{};

    bool operator==(const HealthSubsystem&) const = default;
};

template <>
struct RecordInfo<HealthSubsystem> {
    static constexpr std::string_view name = "HealthSubsystem";
    static constexpr auto fields = std::tuple{
        field<&HealthSubsystem::subsystem>("subsystem", Presence::required),
        field<&HealthSubsystem::status>("status", Presence::optional),
        field<&HealthSubsystem::num_sta>("num_sta", Presence::optional),
        field<&HealthSubsystem::num_ap>("num_ap", Presence::optional),
        field<&HealthSubsystem::num_sw>("num_sw", Presence::optional),
        field<&HealthSubsystem::wan_ip>("wan_ip", Presence::optional),
        field<&HealthSubsystem::isp_name>("isp_name", Presence::optional),
    };
};

constexpr std::size_t health_subsystem_field_index(std::string_view key) {
    return field_index<HealthSubsystem>(key);
}

struct SysInfo {
    std::optional<std::string> hostname{};
    std::optional<std::string> version{};
    std::optional<std::string> timezone{};
    std::optional<std::uint64_t> uptime{};  // seconds

    bool operator==(const SysInfo&) const = default;
};

template <>
struct RecordInfo<SysInfo> {
    static constexpr std::string_view name = "SysInfo";
    static constexpr auto fields = std::tuple{
        field<&SysInfo::hostname>("hostname", Presence::optional),
        field<&SysInfo::version>("version", Presence::optional),
        field<&SysInfo::timezone>("timezone", Presence::optional),
        field<&SysInfo::uptime>("uptime", Presence::optional),
    };
};

// Read as a whole body, without an envelope. deviceState comes first, also in the array form.
struct HostSystem {
    std::optional<std::string> device_state{};
    std::optional<std::string> name{};

    bool operator==(const HostSystem&) const = default;
};

template <>
struct RecordInfo<HostSystem> {
    static constexpr std::string_view name = "HostSystem";
    static constexpr auto fields = std::tuple{
        field<&HostSystem::device_state>("deviceState", Presence::optional),
        field<&HostSystem::name>("name", Presence::optional),
    };
};

// Whether the console has an update: exactly "updateAvailable" says yes, any other state no,
// and none (or a host record that could not be read) leaves it unknown.
constexpr std::optional<bool> update_available(const std::optional<std::string>& device_state) {
    if (!device_state) return std::nullopt;
    return *device_state == "updateAvailable";
}

struct Event {
    std::optional<std::string> key{};
    std::optional<std::string> msg{};
    std::optional<std::string> subsystem{};
    std::optional<std::uint64_t> time{};  // ordering stamp, passed on unchanged
    std::optional<std::string> datetime{};

    bool operator==(const Event&) const = default;
};

template <>
struct RecordInfo<Event> {
    static constexpr std::string_view name = "Event";
    static constexpr auto fields = std::tuple{
        field<&Event::key>("key", Presence::optional),
        field<&Event::msg>("msg", Presence::optional),
        field<&Event::subsystem>("subsystem", Presence::optional),
        field<&Event::time>("time", Presence::optional),
        field<&Event::datetime>("datetime", Presence::optional),
    };
};

}  // namespace quarn::api
