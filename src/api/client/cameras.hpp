// Cameras on the Protect integration API: the camera list, one camera, and the camera
// argument (a 24-hex-digit id, or a name) turned into an id.
#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "api/client/request.hpp"
#include "api/types/camera_records.hpp"

namespace quarn {

std::expected<std::vector<api::ProtectCamera>, ApiError> list_cameras(const ApiClient& client);

// The camera of this id.
std::expected<api::ProtectCamera, ApiError> get_camera(const ApiClient& client, std::string_view id);

// An argument of exactly 24 ASCII hex digits is taken as the id without a request;
// anything else is matched against the camera names (NotFound for none, Conflict for
// several).
std::expected<std::string, ApiError> resolve_camera_id(const ApiClient& client, std::string_view argument);

// Keeps, in order, the cameras whose name, trimmed of Unicode white space and lower-cased,
// equals the query byte for byte.
void keep_cameras_named(std::vector<api::ProtectCamera>& cameras, std::string_view lowered_query);

// "/proxy/protect/integration/v1/cameras/{id}" with the id percent-encoded.
std::string camera_path(std::string_view id);

}  // namespace quarn
