// The RTSPS stream bodies of the `protect` group: list, create and delete a camera's streams.
#include <string>

#include "api/client/camera_streams.hpp"
#include "api/client/cameras.hpp"
#include "base/try.hpp"
#include "commands/protect/protect.hpp"
#include "commands/protect/protect_common.hpp"
#include "commands/protect/protect_qualities.hpp"
#include "commands/protect/protect_streams.hpp"
#include "commands/shared/action_result.hpp"
#include "output/print.hpp"

namespace quarn::commands {

ProtectResult rtsps_list(std::string_view camera, ProtectRun& run) {
    QUARN_TRY(auto id, resolve_camera_id(run.api, camera));
    QUARN_TRY(auto streams, list_rtsps_streams(run.api, id));
    if (is_json_mode(run.output))
        return written(print_json_document([&](JsonWriter& json) { write_streams(json, streams); }));
    print_status(run.output, "RTSPS streams for camera " + std::string(camera) + ":\n");
    return written(print_data(streams_table_text(streams, stdout_is_terminal())));
}

ProtectResult rtsps_create(std::string_view camera, std::span<const std::string> qualities, ProtectRun& run) {
    QUARN_TRY(const auto id, resolve_camera_id(run.api, camera));
    QUARN_TRY_VOID(validate_qualities(qualities));

    QUARN_TRY(const auto streams, create_rtsps_streams(run.api, id, qualities));

    const std::vector<std::string> not_created = not_created_qualities(qualities, streams);
    if (is_json_mode(run.output)) {
        QUARN_TRY_VOID(print_json_document(
            [&](JsonWriter& json) { write_create_result(json, id, qualities, not_created, streams); }));
    } else {
        print_status(run.output, "Created RTSPS streams for camera " + std::string(camera) + ":\n");
        const std::string lines = created_streams_text(streams);
        if (!lines.empty()) QUARN_TRY_VOID(print_data(lines));
    }
    // The result is out; a quality without a stream still fails the command.
    if (!not_created.empty()) {
        return std::unexpected(
            ApiError(api_error::Other{"no stream URL was returned for: " + join_comma(not_created)}));
    }
    return {};
}

ProtectResult rtsps_delete(std::string_view camera, std::span<const std::string> qualities, ProtectRun& run) {
    // Settled before any request, and before the camera or the qualities are checked.
    const std::string listed = join_comma(qualities);
    QUARN_TRY_VOID(confirm_or_abort(run.yes, "rtsps delete",
                                    "Delete " + listed + " RTSPS stream(s) on " + std::string(camera) + "?",
                                    run.confirm));
    QUARN_TRY(const auto id, resolve_camera_id(run.api, camera));
    QUARN_TRY_VOID(validate_qualities(qualities));

    QUARN_TRY_VOID(delete_rtsps_streams(run.api, id, qualities));
    const DeleteResult result = delete_result(id, qualities);
    return written(emit_action_result(
        run.output, [&](JsonWriter& json) { result.write(json); },
        "Deleted RTSPS streams (" + listed + ") for camera " + std::string(camera)));
}

}  // namespace quarn::commands
