// RTSPS stream qualities: the four valid words and their display rank, the check of the
// words a user asked for, the query of a delete request, and the requested qualities a
// create request returned no stream for.
#pragma once

#include <expected>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "api/client/api_error.hpp"

namespace quarn::commands {

// A camera's streams as the controller answers: quality word -> stream URL, or null.
using StreamMap = std::map<std::string, std::optional<std::string>>;

// Every word exactly "high", "medium", "low" or "package" (case and spaces count). Otherwise
// Other("Invalid quality '{}'. Valid values: high, medium, low, package") naming the first
// other word. An empty list names nothing to act on and is refused the same way (with '').
std::expected<void, ApiError> validate_qualities(std::span<const std::string> qualities);

// high 0, medium 1, low 2, package 3, any other text 4.
int quality_rank(std::string_view quality);

// A stable sort by rising rank: other texts come last in their previous order.
void sort_qualities(std::vector<std::string_view>& qualities);

// "qualities={}" per quality, in order, unescaped (the words were validated); the caller
// joins them with "&".
std::vector<std::string> qualities_query(std::span<const std::string> qualities);

// The requested qualities, in order and with repeats, that the map lacks or holds as null.
std::vector<std::string> not_created_qualities(std::span<const std::string> requested, const StreamMap& streams);

}  // namespace quarn::commands
