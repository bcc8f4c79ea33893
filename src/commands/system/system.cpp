/*
 * Implements the `system` command group and declares its rows. Each handler dereferences the
 * context's API client; that is only valid because both rows are declared Needs::Controller. The
 * bodies fetch first and then print as JSON or text. QUARN_TRY stops at the first failed fetch or
 * write and hands it to command_outcome. The update state is the one fetch whose failure is
 * absorbed.
 */
#include "commands/system/system.hpp"

#include "api/client/legacy_calls.hpp"
#include "base/try.hpp"
#include "commands/shared/command_context.hpp"
#include "commands/shared/common_options.hpp"
#include "commands/shared/shared_args.hpp"
#include "output/print.hpp"
#include "schema/command_meta.hpp"

namespace quarn::commands {

BodyResult system_health(const ApiClient& api, const OutputContext& output) {
    // The health list is needed for both output modes, so it is fetched before the mode is
    // checked.
    QUARN_TRY(const auto subsystems, get_health(api));
    QUARN_TRY_VOID(is_json_mode(output)
                       ? print_json_document([&](JsonWriter& json) { write_health_rows(json, subsystems); })
                       : print_data(health_table_text(subsystems, stdout_is_terminal())));
    return {};
}

// get_host_system failing in any way, or a record without a device state, both leave the state
// unreported.
UpdateState read_update_state(const ApiClient& api) {
    auto host = get_host_system(api);
    if (!host) return std::nullopt;  // dropped on purpose: the update state is optional
    return api::update_available(host->device_state);
}

BodyResult system_info(const ApiClient& api, const OutputContext& output) {
    QUARN_TRY(const auto info, get_sysinfo(api));
    // This request comes after sysinfo, so it is only made once the required record has arrived.
    const UpdateState update = read_update_state(api);
    if (is_json_mode(output)) {
        QUARN_TRY_VOID(print_json_document([&](JsonWriter& json) { write_system_info(json, info, update); }));
    } else if (const std::string text = system_info_text(info, update, stdout_is_terminal()); !text.empty()) {
        QUARN_TRY_VOID(print_data(text));
    }
    return {};
}

namespace {

using namespace cli;
namespace f = schema::fields;

// The empty options record: these commands take no arguments.
CommandOutcome system_health_command(const NoOptions&, CommandContext& context) {
    return command_outcome(system_health(*context.api, context.output));
}
CommandOutcome system_info_command(const NoOptions&, CommandContext& context) {
    return command_outcome(system_info(*context.api, context.output));
}

// The group row comes first, then its commands. Each command names its schema output fields for
// `schema` and --fields. The note on info explains what a null update_available means.
constexpr CommandRow system_group[] = {
    group("system", "System information"),
    command<NoOptions, system_health_command>("system health", "Show system health", {}, Needs::Controller,
                                              {.output_fields = f::system_health}),
    command<NoOptions, system_info_command>(
        "system info", "Show system info", {}, Needs::Controller,
        {.output_fields = f::system_info,
         .note =
             "update_available is null when the host system did not report a device state, which is not the "
             "same as being up to date"}),
};

}  // namespace

// The constant array converts to the Table the command table is built from.
cli::Table system_rows() { return system_group; }

}  // namespace quarn::commands
