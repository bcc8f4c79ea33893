/*
 * Wraps calls of the legacy Network API in the shared request steps, each naming its path and the
 * record its body decodes into. The three device readings GET the same /stat/device path and
 * differ only in the decoded record, the port rows going through the compact reader. Commands POST
 * a JSON body to the manager's /cmd path, then test the reply's meta envelope strictly or
 * leniently. get_device_by_mac reads list_devices_with_ports and searches the result.
 */
#include "api/client/legacy_calls.hpp"

#include <nlohmann/json.hpp>

#include "api/client/url.hpp"
#include "api/types/mac.hpp"
#include "base/try.hpp"

namespace quarn {

namespace {

constexpr std::string_view device_list = "/stat/device";

std::string cmd_endpoint(std::string_view manager) {
    // The manager is encoded as a single path segment after the /cmd/ part.
    return std::string(legacy_api_prefix) + "/cmd/" + encode_path_segment(manager);
}

}  // namespace

std::expected<std::vector<api::HealthSubsystem>, ApiError> get_health(const ApiClient& client) {
    return legacy_get<api::HealthSubsystem>(client, "/stat/health");
}

std::expected<api::SysInfo, ApiError> get_sysinfo(const ApiClient& client) {
    QUARN_TRY(auto records, legacy_get<api::SysInfo>(client, "/stat/sysinfo"));
    // When several records come back the last is kept; an empty list is an error rather than a
    // default-built record.
    if (records.empty()) return std::unexpected(api_error::Other{"No sysinfo returned"});
    return std::move(records.back());
}

std::expected<api::HostSystem, ApiError> get_host_system(const ApiClient& client) {
    return fetch<api::HostSystem>(client, HttpMethod::Get, system_path);
}

std::expected<std::vector<api::LegacyDevice>, ApiError> list_legacy_devices(const ApiClient& client) {
    return legacy_get<api::LegacyDevice>(client, device_list);
}

std::expected<std::vector<api::DeviceWithPorts>, ApiError> list_devices_with_ports(const ApiClient& client) {
    return legacy_get<api::DeviceWithPorts>(client, device_list);
}

std::expected<api::PortList, ApiError> list_device_ports(const ApiClient& client) {
    return legacy_get_compact<api::PortList, api::DeviceWithPorts>(client, device_list);
}

std::expected<std::vector<api::GatewayWanStatus>, ApiError> list_wan_devices(const ApiClient& client) {
    return legacy_get<api::GatewayWanStatus>(client, device_list);
}

std::expected<std::vector<api::LegacyNetwork>, ApiError> network_configs(const ApiClient& client) {
    return legacy_get<api::LegacyNetwork>(client, "/rest/networkconf");
}

std::expected<std::vector<api::PortForward>, ApiError> list_port_forwards(const ApiClient& client) {
    return legacy_get<api::PortForward>(client, "/rest/portforward");
}

std::expected<nlohmann::json, ApiError> legacy_cmd(const ApiClient& client, std::string_view manager,
                                                   const nlohmann::json& command) {
    QUARN_TRY(auto reply,
              fetch<nlohmann::json>(client, HttpMethod::Post, cmd_endpoint(manager), json_body(command)));
    // A 2xx reply may still refuse in its meta envelope, so it is checked after the status check
    // in fetch.
    QUARN_TRY_VOID(check_command_reply(reply));
    return reply;
}

std::expected<void, FailedRequest> legacy_cmd_lenient(const ApiClient& client, std::string_view manager,
                                                      const nlohmann::json& command) {
    QUARN_TRY(const auto& reply,
              fetch_keeping_status(client, HttpMethod::Post, cmd_endpoint(manager), json_body(command)));
    return check_lenient_reply(reply.body);
}

std::expected<api::DeviceWithPorts, ApiError> get_device_by_mac(const ApiClient& client,
                                                                std::string_view mac) {
    // Normalised once before the request, so every device is compared against one form; the
    // NotFound message still quotes the MAC as given.
    const std::string key = normalize_mac(mac);
    QUARN_TRY(auto devices, list_devices_with_ports(client));
    if (auto device = take_by_mac(std::move(devices), key)) return std::move(*device);
    return std::unexpected(api_error::NotFound{"Device with MAC " + std::string(mac)});
}

}  // namespace quarn
