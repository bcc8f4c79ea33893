// `config check`: verifies the effective configuration against the controller (one health
// request, then the system information as a non-critical extra) and reports on stderr only,
// in every output mode and whatever --quiet says.
#pragma once

#include <expected>
#include <string>
#include <vector>

#include "api/client/api_client.hpp"
#include "api/client/api_error.hpp"
#include "api/types/system_records.hpp"
#include "base/exit_request.hpp"

namespace quarn::commands {

// "  ✔ Connected to controller" and one line per subsystem, in the order received. Here and
// below, the controller's texts are made safe for the terminal (sanitize_text).
std::string connected_report(const std::vector<api::HealthSubsystem>& health);

// The controller line, or the non-critical warning when the system information failed.
std::string controller_report(const std::expected<api::SysInfo, ApiError>& sysinfo);

// The failure of the health request and its exit code: 3 for a rejected key (with the
// key hint), 1 for anything else (with the error's display text).
std::string health_failure_report(const ApiError& error);
int health_failure_exit_code(const ApiError& error);

// The whole check. Success ends with "Configuration is valid."; a failed health request asks
// the main task to end with 3 or 1 after its lines are written. No JSON error object.
std::expected<void, ExitRequest> run_config_check(const ApiClient& client);

}  // namespace quarn::commands
