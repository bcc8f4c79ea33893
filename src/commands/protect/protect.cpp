// The `protect` group's rows: each command's arguments, schema facts and handler.
#include "commands/protect/protect.hpp"

#include "base/try.hpp"
#include "commands/shared/command_context.hpp"
#include "commands/shared/shared_args.hpp"
#include "config/connection_settings.hpp"
#include "schema/command_meta.hpp"

namespace quarn::commands {

// Lets a body end with its last write: a failed write becomes the failure, and a good one becomes
// an empty success.
ProtectResult written(const WriteResult& result) {
    QUARN_TRY_VOID(result);
    return {};
}

namespace {

using namespace cli;
using VT = ValueType;
using Q = RtspsQualityOptions;

// Builds a fresh ProtectRun for each command from the context. settings and api are dereferenced,
// so both must be set before any handler here runs. confirm keeps its default,
// standard_confirm_io.
ProtectRun run_of(CommandContext& context) {
    const config::ConnectionSettings& s = *context.settings;
    return ProtectRun{.api = *context.api,
                      .output = context.output,
                      .yes = context.global.yes,
                      .credentials = {s.host, s.username, s.password, s.accept_invalid_certs}};
}

// Every handler builds its run first, then wraps the body's result with command_outcome.
CommandOutcome cameras_list_command(const CamerasListOptions& options, CommandContext& context) {
    auto run = run_of(context);
    return command_outcome(cameras_list(options.full, run));
}

CommandOutcome cameras_show_command(const CameraShowOptions& options, CommandContext& context) {
    auto run = run_of(context);
    // Without --full, only the API key path is used and no credentials are read.
    if (!options.full) return command_outcome(cameras_show(options.camera, run.api, run.output));
    // The login comes before the camera argument is looked at.
    const auto& c = run.credentials;
    auto session = protect_login(c.host, c.username, c.password, c.accept_invalid_certs);
    // A failed login becomes the outcome, and the camera is never looked up.
    if (!session) return command_outcome(std::unexpected(session.error()));
    return command_outcome(cameras_show_full(options.camera, *session, run.api, run.output));
}

CommandOutcome rtsps_list_command(const CameraOptions& options, CommandContext& context) {
    auto run = run_of(context);
    return command_outcome(rtsps_list(options.camera, run));
}

CommandOutcome rtsps_create_command(const Q& options, CommandContext& context) {
    auto run = run_of(context);
    return command_outcome(rtsps_create(options.camera, options.quality, run));
}

CommandOutcome rtsps_delete_command(const Q& options, CommandContext& context) {
    auto run = run_of(context);
    return command_outcome(rtsps_delete(options.camera, options.quality, run));
}

// Shared by both --full flags, so list and show describe the login need the same way.
constexpr std::string_view full_help =
    "Use direct Protect API for full details (requires --username/--password)";

constexpr ArgSpec cameras_list_args[] = {flag<&CamerasListOptions::full>("full", full_help)};
constexpr ArgSpec cameras_show_args[] = {
    camera_positional<&CameraShowOptions::camera>(),
    flag<&CameraShowOptions::full>("full", full_help),
};
constexpr ArgSpec camera_args[] = {camera_positional<&CameraOptions::camera>()};
// The quality option is a comma-separated text list with the short name -q. Left out, it defaults
// to "high,medium", so a bare create asks for two quality levels.
constexpr ArgSpec create_args[] = {
    camera_positional<&Q::camera>(),
    option<&Q::quality>("quality", "QUALITY", VT::TextList,
                        "Quality levels to create (comma-separated: high,medium,low,package)",
                        {.short_name = 'q', .default_value = "high,medium"}),
};
// Same shape and default as create, so a bare delete targets the same two levels a bare create
// asked for.
constexpr ArgSpec delete_args[] = {
    camera_positional<&Q::camera>(),
    option<&Q::quality>("quality", "QUALITY", VT::TextList,
                        "Quality levels to delete (comma-separated: high,medium,low,package)",
                        {.short_name = 'q', .default_value = "high,medium"}),
};

// Every command row below is marked with this Needs::Controller value.
constexpr auto C = Needs::Controller;
namespace f = schema::fields;

// Groups come before the commands under them. Each command row ties an options type to its
// handler, its argument array and its output fields. Create is marked non-idempotent, while delete
// is idempotent and asks for confirmation.
constexpr CommandRow rows[] = {
    group("protect", "Manage Protect cameras and RTSPS streams"),
    group("protect cameras", "Manage cameras"),
    command<CamerasListOptions, cameras_list_command>(
        "protect cameras list", "List all Protect cameras", cameras_list_args, C,
        {.output_fields = f::protect_cameras_list,
         .note = "With --full: adds ip, type, firmware, recording, resolution, codec, uptime, wifi"}),
    command<CameraShowOptions, cameras_show_command>(
        "protect cameras show", "Show details for a camera by ID or name", cameras_show_args, C,
        {.output_fields = f::protect_cameras_show,
         .note =
             "With --full: adds ip, type, firmware, uptime, channels, wifi, storage, recording settings"}),
    group("protect rtsps", "Manage RTSPS streams for cameras"),
    command<CameraOptions, rtsps_list_command>("protect rtsps list",
                                               "List existing RTSPS stream URLs for a camera", camera_args, C,
                                               {.output_fields = f::protect_rtsps_list}),
    command<Q, rtsps_create_command>(
        "protect rtsps create", "Create new RTSPS streams for a camera", create_args, C,
        {.output_fields = f::protect_rtsps_create,
         .note =
             "status is \"ok\" when every requested quality came back with a URL, \"partial\" when some did "
             "not; not_created lists those, and the command exits non-zero",
         .effect = Effect::NonIdempotent}),
    command<Q, rtsps_delete_command>(
        "protect rtsps delete", "Delete RTSPS streams for a camera", delete_args, C,
        {.output_fields = f::protect_rtsps_delete, .effect = Effect::Idempotent, .confirms = true}),
};

}  // namespace

// Returns the namespace-scope array, whose lifetime is the whole program's.
cli::Table protect_rows() { return rows; }

}  // namespace quarn::commands
