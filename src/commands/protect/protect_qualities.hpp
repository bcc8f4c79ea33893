// RTSPS stream qualities: the four valid words and their display rank, the check of the
// words a user asked for, and the requested qualities a create request returned no stream for.
#pragma once

#include <expected>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "api/client/api_error.hpp"
#include "api/types/camera_records.hpp"

namespace quarn::commands {

using StreamMap = api::RtspsStreams;

// Every word exactly "high", "medium", "low" or "package" (case and spaces count). Otherwise
// Other("Invalid quality '{}'. Valid values: high, medium, low, package") naming the first
// other word. An empty list names nothing to act on and is refused the same way (with '').
std::expected<void, ApiError> validate_qualities(std::span<const std::string> qualities);

// high 0, medium 1, low 2, package 3, any other text 4.
int quality_rank(std::string_view quality);

// A stable sort by rising rank: other texts come last in their previous order.
void sort_qualities(std::vector<std::string_view>& qualities);

// The requested qualities, in order and with repeats, that the map lacks or holds as null.
std::vector<std::string> not_created_qualities(std::span<const std::string> requested,
                                               const StreamMap& streams);

}  // namespace quarn::commands
