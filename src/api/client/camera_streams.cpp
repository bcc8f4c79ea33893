/*
 * Manages a camera's RTSPS streams. Every call targets camera_path plus "/rtsps-stream", so the id
 * arrives percent-encoded. List and create decode an RtspsStreams answer through fetch. Create
 * sends the qualities as a JSON array, while delete sends them as query pairs and checks only the
 * status.
 */
#include "api/client/camera_streams.hpp"

#include <nlohmann/json.hpp>

#include "api/client/cameras.hpp"
#include "base/try.hpp"

namespace quarn {

namespace {

std::string stream_path(std::string_view camera_id) { return camera_path(camera_id) + "/rtsps-stream"; }

}  // namespace

std::expected<api::RtspsStreams, ApiError> list_rtsps_streams(const ApiClient& client,
                                                              std::string_view camera_id) {
    return fetch<api::RtspsStreams>(client, HttpMethod::Get, stream_path(camera_id));
}

std::expected<api::RtspsStreams, ApiError> create_rtsps_streams(const ApiClient& client,
                                                                std::string_view camera_id,
                                                                std::span<const std::string> qualities) {
    nlohmann::json body = nlohmann::json::object();
    // The qualities keep their given order and any duplicates in the array.
    body["qualities"] = std::vector<std::string>(qualities.begin(), qualities.end());
    return fetch<api::RtspsStreams>(client, HttpMethod::Post, stream_path(camera_id), json_body(body));
}

std::expected<void, ApiError> delete_rtsps_streams(const ApiClient& client, std::string_view camera_id,
                                                   std::span<const std::string> qualities) {
    // The '?' is added even when no qualities are given, so an empty span sends a path ending in
    // "?".
    std::string endpoint = stream_path(camera_id) + "?";
    const auto pairs = qualities_query(qualities);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (i > 0) endpoint += '&';
        endpoint += pairs[i];
    }
    QUARN_TRY_VOID(fetch_checked(client, HttpMethod::Delete, endpoint));
    return {};
}

std::vector<std::string> qualities_query(std::span<const std::string> qualities) {
    std::vector<std::string> parts;
    parts.reserve(qualities.size());
    // Example: {"low","high"} gives "qualities=low" and "qualities=high", which delete joins into
    // "qualities=low&qualities=high".
    for (const auto& quality : qualities) parts.push_back("qualities=" + quality);
    return parts;
}

}  // namespace quarn
