/*
 * Plans how one large JSON array is cut into pieces for parallel reading. piece_count decides how
 * many pieces the remaining bytes are worth, and guess_element_starts finds where pieces after the
 * first may begin. The guesses only need to be plausible, since reading in order checks each one.
 */
#include "api/types/array_in_parts.hpp"

#include <algorithm>

namespace quarn::api::array_parts {

namespace {

bool is_space(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// The position of the last byte before `position` that is not white space, or npos.
std::size_t previous_byte(std::string_view body, std::size_t position) {
    while (position > 0) {
        if (!is_space(body[--position])) return position;
    }
    return std::string_view::npos;
}

}  // namespace

unsigned piece_count(std::size_t bytes, const PieceOptions& options) {
    // hardware_concurrency may report 0, so at least one processor is assumed.
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t by_size = bytes / std::max<std::size_t>(options.min_bytes, 1);
    // Example: 5 MiB with min_bytes of 1 MiB, 8 processors and max_pieces 8 gives min(5, 8, 8, 64)
    // = 5.
    return static_cast<unsigned>(std::min<std::size_t>({by_size, processors, options.max_pieces, 64}));
}

std::vector<std::size_t> guess_element_starts(std::string_view body, std::size_t first_element,
                                              unsigned count) {
    std::vector<std::size_t> starts;
    if (first_element >= body.size() || body[first_element] != '{') return starts;
    // The first key with its quotes, when it has no escape.
    std::size_t key = first_element + 1;
    while (key < body.size() && is_space(body[key])) ++key;
    if (key >= body.size() || body[key] != '"') return starts;
    // Searching for '"' or '\\' stops at an escape, so a first key holding one gives no guesses.
    const std::size_t key_end = body.find_first_of("\"\\", key + 1);
    if (key_end == std::string_view::npos || body[key_end] != '"') return starts;
    const std::string_view first_key = body.substr(key, key_end + 1 - key);

    const std::size_t length = body.size() - first_element;
    for (unsigned k = 1; k < count; ++k) {
        // Each search starts at the k-th equal share of the array, and past the previous guess so
        // the starts keep increasing.
        std::size_t from =
            std::max(first_element + length / count * k, starts.empty() ? 0 : starts.back() + 1);
        for (;;) {
            const std::size_t found = body.find(first_key, from);
            // Once the key no longer appears, fewer than count - 1 starts are returned.
            if (found == std::string_view::npos) return starts;
            from = found + 1;
            const std::size_t brace = previous_byte(body, found);
            if (brace == std::string_view::npos || body[brace] != '{') continue;
            const std::size_t comma = previous_byte(body, brace);
            if (comma == std::string_view::npos || body[comma] != ',') continue;
            // A brace at or before the first element or an earlier guess is skipped, keeping every
            // start strictly increasing.
            if (brace <= first_element || (!starts.empty() && brace <= starts.back())) continue;
            starts.push_back(brace);
            break;
        }
    }
    return starts;
}

}  // namespace quarn::api::array_parts
