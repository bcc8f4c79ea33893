// The camera list and camera detail bodies of the `protect` group.
#include <string>
#include <vector>

#include "api/client/cameras.hpp"
#include "api/client/request.hpp"
#include "api/client/url.hpp"
#include "api/types/camera_full_records.hpp"
#include "commands/protect.hpp"
#include "commands/protect_detail.hpp"
#include "commands/protect_full_detail.hpp"
#include "commands/protect_full_rows.hpp"
#include "commands/protect_rows.hpp"
#include "commands/protect_tables.hpp"
#include "output/print.hpp"

namespace quarn::commands {

namespace {

// After the list is out, its count line in both modes; the word stays plural for every
// count, 0 and 1 included.
ProtectResult finish_list(const OutputContext& output, const WriteResult& result, std::size_t count) {
    // A failed write is returned unchanged and the count line is skipped; otherwise three cameras
    // give "\n3 cameras" as a status line.
    if (!result) return std::unexpected(result.error());
    print_status(output, "\n" + std::to_string(count) + " cameras");
    return {};
}

ProtectResult list_plain(ProtectRun& run) {
    // The plain list uses the API client alone; a failed fetch ends the command before anything is
    // printed.
    auto cameras = list_cameras(run.api);
    if (!cameras) return std::unexpected(std::move(cameras.error()));
    // JSON mode prints the {items, total} document of the rows; text mode prints the table,
    // coloured only when standard output is a terminal.
    const WriteResult result = is_json_mode(run.output)
                                   ? print_json(camera_list_document(camera_rows(*cameras)))
                                   : print_data(cameras_table_text(*cameras, stdout_is_terminal()));
    return finish_list(run.output, result, cameras->size());
}

ProtectResult list_full(ProtectRun& run) {
    const auto& c = run.credentials;
    // The full list logs in with the stored host, username and password on each call; a failed
    // login returns before any camera request.
    auto session = protect_login(c.host, c.username, c.password, c.accept_invalid_certs);
    if (!session) return std::unexpected(session.error());
    // The path is relative to the session, which decodes the reply straight into full camera
    // records.
    auto cameras = session->get<std::vector<api::ProtectCameraFull>>("/cameras");
    if (!cameras) return std::unexpected(std::move(cameras.error()));
    const WriteResult result = is_json_mode(run.output)
                                   ? print_json(camera_list_document(camera_full_rows(*cameras)))
                                   : print_data(cameras_full_table_text(*cameras, stdout_is_terminal()));
    return finish_list(run.output, result, cameras->size());
}

}  // namespace

// The full flag alone picks the source; both branches end in the same count line through
// finish_list.
ProtectResult cameras_list(bool full, ProtectRun& run) { return full ? list_full(run) : list_plain(run); }

ProtectResult cameras_show(std::string_view camera, const ApiClient& api, const OutputContext& output) {
    // The camera argument is resolved to an id first, so the detail request is always made by id.
    auto id = resolve_camera_id(api, camera);
    if (!id) return std::unexpected(std::move(id.error()));
    auto record = fetch<api::ProtectCamera>(api, HttpMethod::Get, camera_path(*id));
    if (!record) return std::unexpected(std::move(record.error()));
    // JSON mode returns the detail object; otherwise the text detail is printed, coloured on a
    // terminal.
    if (is_json_mode(output)) return written(print_json(camera_detail_json(*record)));
    return written(print_data(camera_detail_text(*record, stdout_is_terminal())));
}

ProtectResult cameras_show_full(std::string_view camera, const ProtectSession& session, const ApiClient& api,
                                const OutputContext& output) {
    // The name lookup uses the integration API and the API key, not the session.
    auto id = resolve_camera_id(api, camera);
    if (!id) return std::unexpected(std::move(id.error()));
    // The session path is built here from the encoded id, rather than through camera_path as in
    // cameras_show.
    auto record = session.get<api::ProtectCameraFull>("/cameras/" + encode_path_segment(*id));
    if (!record) return std::unexpected(std::move(record.error()));
    if (is_json_mode(output)) return written(print_json(camera_full_detail_json(*record)));
    return written(print_data(camera_full_detail_text(*record, stdout_is_terminal())));
}

}  // namespace quarn::commands
