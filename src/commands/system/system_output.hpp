// What the system commands print: the health report's rows and table (`system health`) and
// the controller's information with the console's update state (`system info`).
#pragma once

#include <optional>
#include <span>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "api/types/system_records.hpp"
#include "output/json_writer.hpp"

namespace quarn::commands {

// {isp_name, num_ap, num_sta, num_switches, status, subsystem, wan_ip}, one per subsystem.
const JsonKeys& health_row_keys();
void write_health_rows(JsonWriter& json, std::span<const api::HealthSubsystem> subsystems);
// The same rows as a value (the writer's text read back).
nlohmann::json health_rows(std::span<const api::HealthSubsystem> subsystems);

// The details column: wlan "{} APs", "{} clients"; wan "IP: {}", "ISP: {}"; lan
// "{} switches", "{} clients"; the parts present joined by ", "; nothing for other names.
std::string health_details(const api::HealthSubsystem& subsystem);

// Header (bold), 60 dashes (dim), one line per subsystem with its status green when exactly
// "ok" and red otherwise (with colour).
std::string health_table_text(std::span<const api::HealthSubsystem> subsystems, bool colour);

// The update state: true available, false not available, none unreported.
using UpdateState = std::optional<bool>;

// {hostname, timezone, update_available, uptime, version}.
const JsonKeys& system_info_keys();
void write_system_info(JsonWriter& json, const api::SysInfo& info, UpdateState update);
// The same object as a value (the writer's text read back).
nlohmann::json system_info_json(const api::SysInfo& info, UpdateState update);

// The host name (bold), then the rows "  {label}  {value}" of the values present; the Update
// row says "Available" (yellow) or "Unknown (host system did not report)", and is left out
// when no update is available.
std::string system_info_text(const api::SysInfo& info, UpdateState update, bool colour);

}  // namespace quarn::commands
