// The camera list and camera detail bodies of the `protect` group.
#include <string>
#include <vector>

#include "api/client/cameras.hpp"
#include "api/client/full_cameras.hpp"
#include "base/try.hpp"
#include "commands/protect/protect.hpp"
#include "commands/protect/protect_detail.hpp"
#include "commands/protect/protect_full_detail.hpp"
#include "commands/protect/protect_full_rows.hpp"
#include "commands/protect/protect_rows.hpp"
#include "commands/protect/protect_tables.hpp"
#include "output/print.hpp"

namespace quarn::commands {

namespace {

// After the list is out, its count line in both modes; the word stays plural for every
// count, 0 and 1 included.
ProtectResult finish_list(const OutputContext& output, const WriteResult& result, std::size_t count) {
    // The count line goes out only after the write result has passed QUARN_TRY_VOID.
    QUARN_TRY_VOID(result);
    // The leading "\n" separates the count from the table or JSON. Example: three cameras end with
    // a line "3 cameras".
    print_status(output, "\n" + std::to_string(count) + " cameras");
    return {};
}

// This is the integration-API path. One list call goes through run.api, then the cameras are
// written either as JSON or as a text table whose layout depends on whether stdout is a terminal.
ProtectResult list_plain(ProtectRun& run) {
    QUARN_TRY(auto cameras, list_cameras(run.api));
    const WriteResult result =
        is_json_mode(run.output)
            ? print_json_document([&](JsonWriter& json) { write_camera_list(json, cameras); })
            : print_data(cameras_table_text(cameras, stdout_is_terminal()));
    return finish_list(run.output, result, cameras.size());
}

// The --full path needs a Protect session first, logged in with the run's credentials.
// protect_login has already reported any login failure before it hands back its ExitRequest.
ProtectResult list_full(ProtectRun& run) {
    const auto& c = run.credentials;
    QUARN_TRY(auto session, protect_login(c.host, c.username, c.password, c.accept_invalid_certs));
    QUARN_TRY(auto cameras, list_cameras_full(session));
    const WriteResult result =
        is_json_mode(run.output)
            ? print_json_document([&](JsonWriter& json) { write_camera_full_list(json, cameras); })
            : print_data(cameras_full_table_text(cameras, stdout_is_terminal()));
    return finish_list(run.output, result, cameras.size());
}

}  // namespace

// The full flag alone picks the path; both paths end in finish_list.
ProtectResult cameras_list(bool full, ProtectRun& run) { return full ? list_full(run) : list_plain(run); }

// The camera argument is resolved by resolve_camera_id before the record is fetched by its ID.
ProtectResult cameras_show(std::string_view camera, const ApiClient& api, const OutputContext& output) {
    QUARN_TRY(auto id, resolve_camera_id(api, camera));
    QUARN_TRY(auto record, get_camera(api, id));
    if (is_json_mode(output))
        return written(print_json_document([&](JsonWriter& json) { write_camera_detail(json, record); }));
    return written(print_data(camera_detail_text(record, stdout_is_terminal())));
}

ProtectResult cameras_show_full(std::string_view camera, const ProtectSession& session, const ApiClient& api,
                                const OutputContext& output) {
    // The name lookup uses the integration API and the API key, not the session.
    QUARN_TRY(auto id, resolve_camera_id(api, camera));
    // The record comes over the session. The ID found through the integration API is passed
    // straight to the direct API, so this relies on both APIs naming the camera by the same ID.
    QUARN_TRY(auto record, get_camera_full(session, id));
    if (is_json_mode(output))
        return written(
            print_json_document([&](JsonWriter& json) { write_camera_full_detail(json, record); }));
    return written(print_data(camera_full_detail_text(record, stdout_is_terminal())));
}

}  // namespace quarn::commands
