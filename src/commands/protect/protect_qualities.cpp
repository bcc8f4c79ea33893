/*
 * Checks and orders RTSPS stream quality words against one fixed table, where each word's index is
 * its rank. quality_rank is the single lookup behind everything else. Validation treats its
 * past-the-end rank as invalid, and sorting uses the rank as the order. not_created_qualities
 * compares a request with the streams map a create call returned.
 */
#include "commands/protect/protect_qualities.hpp"

#include <algorithm>
#include <array>

namespace quarn::commands {

namespace {

// In rank order; the error message lists them so.
constexpr std::array<std::string_view, 4> valid_qualities{"high", "medium", "low", "package"};

}  // namespace

int quality_rank(std::string_view quality) {
    for (std::size_t i = 0; i < valid_qualities.size(); ++i) {
        // The match is an exact, case-sensitive string comparison. Example: "low" gives 2, but
        // "High" gives 4, one past the table.
        if (valid_qualities[i] == quality) return static_cast<int>(i);
    }
    return static_cast<int>(valid_qualities.size());
}

std::expected<void, ApiError> validate_qualities(std::span<const std::string> qualities) {
    const auto invalid = [](std::string_view word) {
        return std::unexpected(ApiError(api_error::Other{"Invalid quality '" + std::string(word) +
                                                         "'. Valid values: high, medium, low, package"}));
    };
    // A request for no quality at all would be sent as an empty body or query.
    if (qualities.empty()) return invalid("");
    for (const auto& quality : qualities) {
        // The loop stops at the first unknown word. Example: ["high", "ultra", "x"] is refused
        // naming 'ultra'.
        if (quality_rank(quality) == static_cast<int>(valid_qualities.size())) return invalid(quality);
    }
    return {};
}

void sort_qualities(std::vector<std::string_view>& qualities) {
    // The sort is stable, so equal ranks keep their input order. Example: ["x", "low", "high",
    // "y"] becomes ["high", "low", "x", "y"].
    std::stable_sort(qualities.begin(), qualities.end(), [](std::string_view a, std::string_view b) {
        return quality_rank(a) < quality_rank(b);
    });
}

std::vector<std::string> not_created_qualities(std::span<const std::string> requested,
                                               const StreamMap& streams) {
    std::vector<std::string> missing;
    for (const auto& quality : requested) {
        const auto found = streams.find(quality);
        // A quality whose key is missing counts as not created, and so does one whose key holds a
        // null value. A quality requested twice is listed twice.
        if (found == streams.end() || !found->second) missing.push_back(quality);
    }
    return missing;
}

}  // namespace quarn::commands
