// Calls of the legacy Network API shared by several commands: health, system information,
// port-forward rules, commands to a manager (devmgr, stamgr), and a device by MAC address.
#pragma once

#include <expected>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "api/client/request.hpp"
#include "api/types/network_records.hpp"
#include "api/types/port_records.hpp"
#include "api/types/system_records.hpp"

namespace quarn {

std::expected<std::vector<api::HealthSubsystem>, ApiError> get_health(const ApiClient& client);

// The last record of /stat/sysinfo; an empty list fails with "No sysinfo returned".
std::expected<api::SysInfo, ApiError> get_sysinfo(const ApiClient& client);

std::expected<std::vector<api::PortForward>, ApiError> list_port_forwards(const ApiClient& client);

// POST of the command body to /cmd/{manager}; the answer must be JSON, and a JSON object
// whose meta.rc is present and not "ok" is a refusal (Api 200 with meta.msg).
std::expected<nlohmann::json, ApiError> legacy_cmd(const ApiClient& client, std::string_view manager,
                                                   const nlohmann::json& command);

// The first device of /stat/device whose MAC normalises to the given one; NotFound
// "Device with MAC {mac as given}" when none does.
std::expected<api::DeviceWithPorts, ApiError> get_device_by_mac(const ApiClient& client, std::string_view mac);

}  // namespace quarn
