// The `protect` command group: the camera list and camera detail (with --full from the
// direct Protect API after a login) and a camera's RTSPS streams (list, create, delete).
// Each body talks to the controller and prints in the run's output mode; failures are
// returned for the main task to report once.
#pragma once

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "api/client/api_client.hpp"
#include "api/client/api_error.hpp"
#include "api/client/protect_session.hpp"
#include "base/exit_request.hpp"
#include "cli/command_row.hpp"
#include "commands/protect/protect_login.hpp"
#include "commands/shared/command_outcome.hpp"
#include "output/confirm.hpp"
#include "output/output_context.hpp"
#include "output/streams.hpp"

namespace quarn::commands {

struct CamerasListOptions {
    bool full = false;
};

struct CameraShowOptions {
    std::string camera;
    bool full = false;
};

struct CameraOptions {
    std::string camera;
};

// `protect rtsps create` and `protect rtsps delete`.
struct RtspsQualityOptions {
    std::string camera;
    std::vector<std::string> quality;
};

// The rows of the `protect` group, its `cameras` and `rtsps` groups and their commands.
cli::Table protect_rows();

// How a protect command stopped: a controller failure, a lost write to standard output, or
// an exit whose messages were already written (a failed login, a refused confirmation).
using ProtectFailure = BodyFailure;
using ProtectResult = std::expected<void, ProtectFailure>;

// What the Protect login of --full needs, as the main task resolved it (option, variable,
// profile).
struct ProtectCredentials {
    std::string host;
    std::optional<std::string> username;
    std::optional<std::string> password;
    bool accept_invalid_certs = false;
};

struct ProtectRun {
    const ApiClient& api;
    OutputContext output;
    bool yes = false;
    ProtectCredentials credentials;
    ConfirmIo confirm = standard_confirm_io();
};

// A write's outcome as a body's result.
ProtectResult written(const WriteResult& result);

// `protect cameras list [--full]`: {items, total} or a table, then "\n{} cameras".
ProtectResult cameras_list(bool full, ProtectRun& run);

// `protect cameras show CAMERA`: the camera of the integration API, by id or name.
ProtectResult cameras_show(std::string_view camera, const ApiClient& api, const OutputContext& output);

// `protect cameras show CAMERA --full`: looked up with the API key, read with the session.
ProtectResult cameras_show_full(std::string_view camera, const ProtectSession& session, const ApiClient& api,
                                const OutputContext& output);

// `protect rtsps list|create|delete CAMERA`.
ProtectResult rtsps_list(std::string_view camera, ProtectRun& run);
ProtectResult rtsps_create(std::string_view camera, std::span<const std::string> qualities, ProtectRun& run);
ProtectResult rtsps_delete(std::string_view camera, std::span<const std::string> qualities, ProtectRun& run);

}  // namespace quarn::commands
