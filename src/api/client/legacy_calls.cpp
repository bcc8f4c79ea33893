#include "api/client/legacy_calls.hpp"

#include "api/client/url.hpp"
#include "api/types/mac.hpp"

namespace quarn {

std::expected<std::vector<api::HealthSubsystem>, ApiError> get_health(const ApiClient& client) {
    return legacy_get<api::HealthSubsystem>(client, "/stat/health");
}

std::expected<api::SysInfo, ApiError> get_sysinfo(const ApiClient& client) {
    auto records = legacy_get<api::SysInfo>(client, "/stat/sysinfo");
    if (!records) return std::unexpected(std::move(records.error()));
    if (records->empty()) return std::unexpected(api_error::Other{"No sysinfo returned"});
    return std::move(records->back());
}

std::expected<std::vector<api::PortForward>, ApiError> list_port_forwards(const ApiClient& client) {
    return legacy_get<api::PortForward>(client, "/rest/portforward");
}

std::expected<nlohmann::json, ApiError> legacy_cmd(const ApiClient& client, std::string_view manager,
                                                   const nlohmann::json& command) {
    const std::string endpoint = std::string(legacy_api_prefix) + "/cmd/" + encode_path_segment(manager);
    auto reply = fetch<nlohmann::json>(client, HttpMethod::Post, endpoint, json_body(command));
    if (!reply) return std::unexpected(std::move(reply.error()));
    if (auto accepted = check_command_reply(*reply); !accepted) return std::unexpected(std::move(accepted.error()));
    return std::move(*reply);
}

std::expected<api::DeviceWithPorts, ApiError> get_device_by_mac(const ApiClient& client, std::string_view mac) {
    const std::string key = normalize_mac(mac);
    auto devices = legacy_get<api::DeviceWithPorts>(client, "/stat/device");
    if (!devices) return std::unexpected(std::move(devices.error()));
    for (auto& device : *devices) {
        if (device.mac && normalize_mac(*device.mac) == key) return std::move(device);
    }
    return std::unexpected(api_error::NotFound{"Device with MAC " + std::string(mac)});
}

}  // namespace quarn
