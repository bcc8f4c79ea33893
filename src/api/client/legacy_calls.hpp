// Calls of the legacy Network API shared by several commands and the dashboard: health,
// system information, the device list in its three readings, network configurations,
// port-forward rules, commands to a manager (devmgr, stamgr), and a device by MAC address;
// also the console's own system record.
#pragma once

#include <expected>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "api/client/request.hpp"
#include "api/types/device_records.hpp"
#include "api/types/network_records.hpp"
#include "api/types/port_list.hpp"
#include "api/types/port_records.hpp"
#include "api/types/system_records.hpp"
#include "api/types/wan_records.hpp"

namespace quarn {

// The command managers of /cmd/{manager}: clients (stations) and devices.
inline constexpr std::string_view station_manager = "stamgr";
inline constexpr std::string_view device_manager = "devmgr";

std::expected<std::vector<api::HealthSubsystem>, ApiError> get_health(const ApiClient& client);

// The last record of /stat/sysinfo; an empty list fails with "No sysinfo returned".
std::expected<api::SysInfo, ApiError> get_sysinfo(const ApiClient& client);

// The console's "/api/system" object (no envelope).
std::expected<api::HostSystem, ApiError> get_host_system(const ApiClient& client);

// /stat/device, read as the device list, with each device's ports, as the port rows of the
// port tables (see PortList; the same failures as list_devices_with_ports), or as the
// gateway's WAN status.
std::expected<std::vector<api::LegacyDevice>, ApiError> list_legacy_devices(const ApiClient& client);
std::expected<std::vector<api::DeviceWithPorts>, ApiError> list_devices_with_ports(const ApiClient& client);
std::expected<api::PortList, ApiError> list_device_ports(const ApiClient& client);
std::expected<std::vector<api::GatewayWanStatus>, ApiError> list_wan_devices(const ApiClient& client);

// /rest/networkconf: the stored network configurations.
std::expected<std::vector<api::LegacyNetwork>, ApiError> network_configs(const ApiClient& client);

std::expected<std::vector<api::PortForward>, ApiError> list_port_forwards(const ApiClient& client);

// POST of the command body to /cmd/{manager}; the answer must be JSON, and a JSON object
// whose meta.rc is present and not "ok" is a refusal (Api 200 with meta.msg).
std::expected<nlohmann::json, ApiError> legacy_cmd(const ApiClient& client, std::string_view manager,
                                                   const nlohmann::json& command);

// The same POST for callers that word failures themselves: a 2xx answer need not be JSON,
// and only a JSON object whose meta.rc is present and not "ok" refuses (Api 200 with
// meta.msg, no status); a non-2xx answer keeps its status.
std::expected<void, FailedRequest> legacy_cmd_lenient(const ApiClient& client, std::string_view manager,
                                                      const nlohmann::json& command);

// The first device of /stat/device whose MAC normalises to the given one; NotFound
// "Device with MAC {mac as given}" when none does.
std::expected<api::DeviceWithPorts, ApiError> get_device_by_mac(const ApiClient& client,
                                                                std::string_view mac);

}  // namespace quarn
