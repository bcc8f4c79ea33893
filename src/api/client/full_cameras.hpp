// Full camera records of the Protect application's direct API, read through a login session.
#pragma once

#include <expected>
#include <string_view>
#include <vector>

#include "api/client/protect_session.hpp"
#include "api/types/camera_full_records.hpp"

namespace quarn {

std::expected<std::vector<api::ProtectCameraFull>, ApiError> list_cameras_full(const ProtectSession& session);

// The camera of this id (percent-encoded as one path segment).
std::expected<api::ProtectCameraFull, ApiError> get_camera_full(const ProtectSession& session,
                                                                std::string_view id);

}  // namespace quarn
