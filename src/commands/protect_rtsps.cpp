// The RTSPS stream bodies of the `protect` group: list, create and delete a camera's streams.
#include <string>

#include "api/client/cameras.hpp"
#include "api/client/request.hpp"
#include "commands/protect.hpp"
#include "commands/protect_common.hpp"
#include "commands/protect_qualities.hpp"
#include "commands/protect_streams.hpp"
#include "output/print.hpp"

namespace quarn::commands {

namespace {

// The list, create and delete commands all address this one path under the camera's own path.
std::string stream_path(std::string_view camera_id) { return camera_path(camera_id) + "/rtsps-stream"; }

}  // namespace

// Resolves the camera to an id, then GETs its stream map. A failed step returns its error before
// any output, and JSON mode prints only the map object.
ProtectResult rtsps_list(std::string_view camera, ProtectRun& run) {
    auto id = resolve_camera_id(run.api, camera);
    if (!id) return std::unexpected(std::move(id.error()));
    auto streams = fetch<StreamMap>(run.api, HttpMethod::Get, stream_path(*id));
    if (!streams) return std::unexpected(std::move(streams.error()));
    if (is_json_mode(run.output)) return written(print_json(streams_json(*streams)));
    print_status(run.output, "RTSPS streams for camera " + std::string(camera) + ":\n");
    return written(print_data(streams_table_text(*streams, stdout_is_terminal())));
}

ProtectResult rtsps_create(std::string_view camera, std::span<const std::string> qualities, ProtectRun& run) {
    auto id = resolve_camera_id(run.api, camera);
    if (!id) return std::unexpected(std::move(id.error()));
    // The camera is resolved before the words are checked, so an unknown camera is reported ahead
    // of a bad quality.
    if (auto valid = validate_qualities(qualities); !valid) return std::unexpected(std::move(valid.error()));

    nlohmann::json body = nlohmann::json::object();
    // The body is {"qualities": [...]} in the requested order, with repeats kept.
    body["qualities"] = std::vector<std::string>(qualities.begin(), qualities.end());
    auto streams = fetch<StreamMap>(run.api, HttpMethod::Post, stream_path(*id), json_body(body));
    if (!streams) return std::unexpected(std::move(streams.error()));

    // Example: asking for high and low when the reply holds high with a URL and low as null gives
    // not_created = [low] and status "partial".
    const std::vector<std::string> not_created = not_created_qualities(qualities, *streams);
    if (is_json_mode(run.output)) {
        // A failed print returns at once, before the missing-quality check.
        if (auto result = print_json(create_result_json(*id, qualities, not_created, *streams)); !result) {
            return std::unexpected(result.error());
        }
    } else {
        print_status(run.output, "Created RTSPS streams for camera " + std::string(camera) + ":\n");
        const std::string lines = created_streams_text(*streams);
        // An empty text means no stream had a URL, so only the heading is printed.
        if (!lines.empty()) {
            if (auto result = print_data(lines); !result) return std::unexpected(result.error());
        }
    }
    // The result is out; a quality without a stream still fails the command.
    if (!not_created.empty()) {
        // Every missing quality is named, joined by ", ", for example "no stream URL was returned
        // for: low, package".
        return std::unexpected(ApiError(api_error::Other{"no stream URL was returned for: " + join_comma(not_created)}));
    }
    return {};
}

ProtectResult rtsps_delete(std::string_view camera, std::span<const std::string> qualities, ProtectRun& run) {
    // Settled before any request, and before the camera or the qualities are checked.
    const std::string listed = join_comma(qualities);
    // A declined prompt returns its error before the camera lookup, so no request is made at all.
    if (auto confirmed = confirm_or_abort(run.yes, "rtsps delete",
                                          "Delete " + listed + " RTSPS stream(s) on " + std::string(camera) + "?",
                                          run.confirm);
        !confirmed) {
        return std::unexpected(confirmed.error());
    }
    auto id = resolve_camera_id(run.api, camera);
    if (!id) return std::unexpected(std::move(id.error()));
    // The words are checked only after confirmation, so an invalid word is reported after the
    // prompt.
    if (auto valid = validate_qualities(qualities); !valid) return std::unexpected(std::move(valid.error()));

    // Example: high and low give "?qualities=high&qualities=low". The words are not escaped, which
    // relies on the validation just before.
    const std::string endpoint = stream_path(*id) + "?" + join_with(qualities_query(qualities), "&");
    if (auto deleted = fetch_checked(run.api, HttpMethod::Delete, endpoint); !deleted) {
        return std::unexpected(std::move(deleted.error()));
    }
    // The result echoes the requested qualities as given; its text form names them joined by ", ".
    return written(emit_result(run.output, delete_result(*id, qualities),
                               "Deleted RTSPS streams (" + listed + ") for camera " + std::string(camera)));
}

}  // namespace quarn::commands
