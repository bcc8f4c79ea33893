/*
 * Reads full camera records through a login session: the whole list at /cameras, or one camera at
 * /cameras/{id}.
 */
#include "api/client/full_cameras.hpp"

#include "api/client/url.hpp"

namespace quarn {

std::expected<std::vector<api::ProtectCameraFull>, ApiError> list_cameras_full(
    const ProtectSession& session) {
    return session.get<std::vector<api::ProtectCameraFull>>("/cameras");
}

std::expected<api::ProtectCameraFull, ApiError> get_camera_full(const ProtectSession& session,
                                                                std::string_view id) {
    // The id is encoded as a single path segment, so characters such as a slash in it cannot
    // change the path.
    return session.get<api::ProtectCameraFull>("/cameras/" + encode_path_segment(id));
}

}  // namespace quarn
