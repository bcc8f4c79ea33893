/*
 * Runs `config check`. It makes one health request and, only if that succeeds, a
 * system-information request. Every report goes to stderr. A failed health request becomes an
 * ExitRequest whose code depends on whether the key was rejected. A failed system-information
 * request only adds a warning line and never changes the result.
 */
#include "commands/tools/config_check.hpp"

#include "api/client/error_display.hpp"
#include "api/client/legacy_calls.hpp"
#include "output/streams.hpp"
#include "output/text.hpp"

namespace quarn::commands {
namespace {

// The marks are part of the message texts here: never coloured.
constexpr std::string_view ok_mark = "\u2714";
// The fail mark is used for health failures, and the warn mark for unhealthy subsystems and the
// missing system information.
constexpr std::string_view fail_mark = "\u2718";
constexpr std::string_view warn_mark = "\u26a0";

// A rejected key exits with 3 and any other health failure with 1, as chosen by
// health_failure_exit_code.
constexpr int auth_failure_exit_code = 3;
constexpr int connection_failure_exit_code = 1;

}  // namespace

std::string connected_report(const std::vector<api::HealthSubsystem>& health) {
    std::string text = "  " + std::string(ok_mark) + " Connected to controller\n";
    for (const auto& subsystem : health) {
        // Case-sensitive on purpose: only the controller's own "ok" counts as healthy.
        const bool healthy = subsystem.status && *subsystem.status == "ok";
        text += "  ";
        text += healthy ? ok_mark : warn_mark;
        text += " " + sanitize_text(subsystem.subsystem) +
                " subsystem: " + sanitize_text(subsystem.status.value_or("unknown")) + "\n";
    }
    return text;
}

std::string controller_report(const std::expected<api::SysInfo, ApiError>& sysinfo) {
    // The leading "\n" separates this block from the subsystem lines. A failure is reported as
    // non-critical and never ends the check.
    if (!sysinfo) return "\n  " + std::string(warn_mark) + " Could not fetch system info (non-critical)\n";
    // Absent values read "unknown". For example, hostname "gw" with no version gives "
    // Controller: gw vunknown".
    return "\n  Controller: " + sanitize_text(sysinfo->hostname.value_or("unknown")) + " v" +
           sanitize_text(sysinfo->version.value_or("unknown")) + "\n";
}

std::string health_failure_report(const ApiError& error) {
    // Only an Auth error prints its bare text plus the API-key hint. Every other error goes
    // through display_api_error_for_text.
    if (const auto* auth = error.get<api_error::Auth>()) {
        // The bare message, a blank line, then the same key hint the display texts carry.
        return "  " + std::string(fail_mark) + " Authentication failed: " + sanitize_text(auth->text) + "\n" +
               hint_line(hint::api_key) + "\n";
    }
    return "  " + std::string(fail_mark) + " Connection failed: " + display_api_error_for_text(error) + "\n";
}

int health_failure_exit_code(const ApiError& error) {
    return error.is<api_error::Auth>() ? auth_failure_exit_code : connection_failure_exit_code;
}

std::expected<void, ExitRequest> run_config_check(const ApiClient& client) {
    write_stderr("Checking connectivity...\n\n");
    auto health = get_health(client);
    if (!health) {
        write_stderr(health_failure_report(health.error()));
        return std::unexpected(ExitRequest{health_failure_exit_code(health.error())});
    }
    write_stderr(connected_report(*health));
    // The system information is fetched only after health succeeded, and its outcome cannot change
    // the return value.
    write_stderr(controller_report(get_sysinfo(client)));
    write_stderr("\nConfiguration is valid.\n");
    return {};
}

}  // namespace quarn::commands
