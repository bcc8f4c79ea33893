// Device records: `Device` of the integration device list and `LegacyDevice` of the legacy
// device list, with the word shown for a legacy state code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "api/types/record.hpp"

namespace quarn::api {

// Device of the integration list: camelCase keys and six optional strings, so a missing key stays
// empty rather than becoming an empty string.
struct Device {
    std::optional<std::string> mac_address{};
    std::optional<std::string> ip_address{};
    std::optional<std::string> name{};
    std::optional<std::string> model{};
    std::optional<std::string> state{};  // shown as it comes
    std::optional<std::string> firmware_version{};

    bool operator==(const Device&) const = default;
};

// Field table; keys are camelCase and the order follows the struct.
template <>
struct RecordInfo<Device> {
    static constexpr std::string_view name = "Device";
    static constexpr auto fields = std::tuple{
        field<&Device::mac_address>("macAddress", Presence::optional),
        field<&Device::ip_address>("ipAddress", Presence::optional),
        field<&Device::name>("name", Presence::optional),
        field<&Device::model>("model", Presence::optional),
        field<&Device::state>("state", Presence::optional),
        field<&Device::firmware_version>("firmwareVersion", Presence::optional),
    };
};

// Device of the legacy list: snake_case keys as sent, state as a numeric code instead of Device's
// string, and upgradable the one plain, defaulted member.
struct LegacyDevice {
    std::optional<std::string> mac{};
    std::optional<std::string> ip{};
    std::optional<std::string> name{};
    std::optional<std::string> model{};
    std::optional<std::string> type{};     // "qap" marks an access point
    std::optional<std::uint32_t> state{};  // see legacy_device_state_word
    std::optional<std::string> version{};
    std::optional<std::uint64_t> uptime{};  // seconds
    std::optional<std::uint32_t> num_sta{};
    // A missing upgradable key and an explicit false give the same value.
    bool upgradable = false;
    std::optional<std::string> upgrade_to_firmware{};

    bool operator==(const LegacyDevice&) const = default;
};

template <>
struct RecordInfo<LegacyDevice> {
    static constexpr std::string_view name = "LegacyDevice";
    static constexpr auto fields = std::tuple{
        field<&LegacyDevice::mac>("mac", Presence::optional),
        field<&LegacyDevice::ip>("ip", Presence::optional),
        field<&LegacyDevice::name>("name", Presence::optional),
        field<&LegacyDevice::model>("model", Presence::optional),
        field<&LegacyDevice::type>("type", Presence::optional),
        field<&LegacyDevice::state>("state", Presence::optional),
        field<&LegacyDevice::version>("version", Presence::optional),
        field<&LegacyDevice::uptime>("uptime", Presence::optional),
        field<&LegacyDevice::num_sta>("num_sta", Presence::optional),
        field<&LegacyDevice::upgradable>("upgradable", Presence::defaulted),
        field<&LegacyDevice::upgrade_to_firmware>("upgrade_to_firmware", Presence::optional),
    };
};

// Looks a key up in LegacyDevice's eleven-entry table, like the client index functions; being
// constexpr, it can run at compile time on a literal key.
constexpr std::size_t legacy_device_field_index(std::string_view key) {
    return field_index<LegacyDevice>(key);
}

// "OFFLINE", "ONLINE", "ADOPTING", "UPGRADING", "PROVISIONING" for 0, 1, 2, 4, 5; "UNKNOWN" for
// 3, any other code and none.
constexpr std::string_view legacy_device_state_word(std::optional<std::uint32_t> state) {
    // An absent code returns before the switch, so only a present code is examined.
    if (!state) return "UNKNOWN";
    // Example: state 4 yields "UPGRADING", while 3 falls to default; each return is a string
    // literal, so the view stays valid after the call.
    switch (*state) {
        case 0:
            return "OFFLINE";
        case 1:
            return "ONLINE";
        case 2:
            return "ADOPTING";
        case 4:
            return "UPGRADING";
        case 5:
            return "PROVISIONING";
        default:
            return "UNKNOWN";
    }
}

}  // namespace quarn::api
