// A camera's RTSPS streams on the Protect integration API: list, create and delete them.
#pragma once

#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "api/client/request.hpp"
#include "api/types/camera_records.hpp"

namespace quarn {

std::expected<api::RtspsStreams, ApiError> list_rtsps_streams(const ApiClient& client,
                                                              std::string_view camera_id);

// POST of {"qualities": [...]}, in the order given; the answer names the streams it made.
std::expected<api::RtspsStreams, ApiError> create_rtsps_streams(const ApiClient& client,
                                                                std::string_view camera_id,
                                                                std::span<const std::string> qualities);

// DELETE with one "qualities={}" query pair per quality; the answer's body is not read.
std::expected<void, ApiError> delete_rtsps_streams(const ApiClient& client, std::string_view camera_id,
                                                   std::span<const std::string> qualities);

// "qualities={}" per quality, in order, unescaped (the words were validated); the delete
// request joins them with "&".
std::vector<std::string> qualities_query(std::span<const std::string> qualities);

}  // namespace quarn
