/*
 * Runs the two `system` subcommands against the controller. Each one fetches its record, then
 * prints it as JSON or as a text table or detail view, depending on the output mode. `system info`
 * also makes a second request for the console's update state. A failure of that second request is
 * swallowed, while a failure of /stat/sysinfo ends the command.
 */
#include "commands/system.hpp"

#include "api/client/legacy_calls.hpp"
#include "api/client/request.hpp"
#include "output/print.hpp"

namespace quarn::commands {

// Any variant other than Info runs `system health`.
BodyResult run_system_command(const cli::SystemCommand& command, const ApiClient& api, const OutputContext& output) {
    if (std::holds_alternative<cli::SystemCommand::Info>(command.command)) return system_info(api, output);
    return system_health(api, output);
}

BodyResult system_health(const ApiClient& api, const OutputContext& output) {
    auto subsystems = get_health(api);
    // The fetch's failure goes back unchanged, as the BodyFailure it already is.
    if (!subsystems) return std::unexpected(subsystems.error());
    const WriteResult written = is_json_mode(output)
                                    ? print_json(health_rows(*subsystems))
                                    : print_data(health_table_text(*subsystems, stdout_is_terminal()));
    if (!written) return std::unexpected(written.error());
    return {};
}

// Only the host record's device state is read. Any failed request yields an unreported state
// instead of an error.
UpdateState read_update_state(const ApiClient& api) {
    auto host = fetch<api::HostSystem>(api, HttpMethod::Get, system_path);
    if (!host) return std::nullopt;  // dropped on purpose: the update state is optional
    return api::update_available(host->device_state);
}

BodyResult system_info(const ApiClient& api, const OutputContext& output) {
    auto info = get_sysinfo(api);
    if (!info) return std::unexpected(info.error());
    const UpdateState update = read_update_state(api);
    // With text mode and an empty text, nothing is printed. `written` keeps its default value,
    // which passes the check below, as with `return {}`.
    WriteResult written;
    if (is_json_mode(output)) {
        written = print_json(system_info_json(*info, update));
    } else if (const std::string text = system_info_text(*info, update, stdout_is_terminal()); !text.empty()) {
        written = print_data(text);
    }
    if (!written) return std::unexpected(written.error());
    return {};
}

}  // namespace quarn::commands
