/*
 * Looks up cameras on the Protect integration API and turns a camera argument into an id.
 * resolve_camera_id skips the network for an argument that already looks like a 24-digit hex id.
 * Otherwise it lists every camera, filters them by normalised name with keep_cameras_named, and
 * decides by the number of matches.
 */
#include "api/client/cameras.hpp"

#include <algorithm>

#include "api/client/url.hpp"
#include "base/try.hpp"
#include "platform/unicode.hpp"

namespace quarn {

namespace {

bool is_camera_id(std::string_view text) {
    // Upper-case hex digits are accepted and passed on unchanged. A 24-character camera name made
    // only of hex digits is therefore taken as an id.
    return text.size() == 24 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

}  // namespace

std::string camera_path(std::string_view id) {
    return std::string(protect_integration_prefix) + "/cameras/" + encode_path_segment(id);
}

std::expected<std::vector<api::ProtectCamera>, ApiError> list_cameras(const ApiClient& client) {
    return fetch<std::vector<api::ProtectCamera>>(client, HttpMethod::Get,
                                                  std::string(protect_integration_prefix) + "/cameras");
}

std::expected<api::ProtectCamera, ApiError> get_camera(const ApiClient& client, std::string_view id) {
    return fetch<api::ProtectCamera>(client, HttpMethod::Get, camera_path(id));
}

void keep_cameras_named(std::vector<api::ProtectCamera>& cameras, std::string_view lowered_query) {
    std::erase_if(cameras, [lowered_query](const api::ProtectCamera& camera) {
        // A camera without a name can never match, so it is removed.
        if (!camera.name) return true;
        return platform::to_lower(platform::trim_white_space(*camera.name)) != lowered_query;
    });
}

std::expected<std::string, ApiError> resolve_camera_id(const ApiClient& client, std::string_view argument) {
    if (is_camera_id(argument)) return std::string(argument);
    QUARN_TRY(auto cameras, list_cameras(client));
    // Only the argument is lower-cased, not trimmed, while names are trimmed. So " Door " never
    // matches a camera named "Door".
    keep_cameras_named(cameras, platform::to_lower(argument));
    if (cameras.size() == 1) return std::move(cameras.front().id);
    if (cameras.empty())
        return std::unexpected(api_error::NotFound{"Camera '" + std::string(argument) + "'"});
    // Example: two cameras named "Door" with argument "Door" give Conflict "'Door' matches 2
    // cameras: id1, id2. Use the ID."
    std::string ids;
    for (const auto& camera : cameras) {
        if (!ids.empty()) ids += ", ";
        ids += camera.id;
    }
    return std::unexpected(api_error::Conflict{"'" + std::string(argument) + "' matches " +
                                               std::to_string(cameras.size()) + " cameras: " + ids +
                                               ". Use the ID."});
}

}  // namespace quarn
