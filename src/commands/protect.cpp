/*
 * Dispatches a parsed `protect` command to its body: cameras list or show, or an RTSPS list,
 * create or delete. Each body runs against the shared ProtectRun.
 */
#include "commands/protect.hpp"

namespace quarn::commands {

namespace {

ProtectResult run_cameras(const cli::CamerasCommand& command, ProtectRun& run) {
    if (const auto* list = std::get_if<cli::CamerasCommand::List>(&command.command)) {
        return cameras_list(list->full, run);
    }
    // Any cameras command that is not List is taken as Show.
    const auto& show = std::get<cli::CamerasCommand::Show>(command.command);
    if (!show.full) return cameras_show(show.camera, run.api, run.output);
    // The login comes before the camera argument is looked at.
    const auto& c = run.credentials;
    // Without a session, the error is returned and cameras_show_full is never called.
    auto session = protect_login(c.host, c.username, c.password, c.accept_invalid_certs);
    if (!session) return std::unexpected(session.error());
    return cameras_show_full(show.camera, *session, run.api, run.output);
}

ProtectResult run_rtsps(const cli::RtspsCommand& command, ProtectRun& run) {
    return std::visit(
        [&run](const auto& args) -> ProtectResult {
            using Args = std::decay_t<decltype(args)>;
            // The branch is chosen at compile time for each alternative. Any alternative other
            // than List and Create goes to rtsps_delete.
            if constexpr (std::is_same_v<Args, cli::RtspsCommand::List>) {
                return rtsps_list(args.camera, run);
            } else if constexpr (std::is_same_v<Args, cli::RtspsCommand::Create>) {
                return rtsps_create(args.camera, args.quality, run);
            } else {
                return rtsps_delete(args.camera, args.quality, run);
            }
        },
        command.command);
}

}  // namespace

ProtectResult written(const WriteResult& result) {
    if (!result) return std::unexpected(result.error());
    return {};
}

ProtectResult run_protect_command(const cli::ProtectCommand& command, ProtectRun& run) {
    // Anything but a cameras command is read as an RTSPS command.
    if (const auto* cameras = std::get_if<cli::CamerasCommand>(&command.command)) return run_cameras(*cameras, run);
    return run_rtsps(std::get<cli::RtspsCommand>(command.command), run);
}

}  // namespace quarn::commands
