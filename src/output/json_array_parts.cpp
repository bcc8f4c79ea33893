/*
 * Picks the thread count for an array: one below two stretches, otherwise processors capped at
 * max_threads.
 */
#include "output/json_array_parts.hpp"

namespace quarn {

unsigned array_part_threads(std::size_t count, const ArrayParts& parts) {
    if (count < 2 * std::max<std::size_t>(parts.stretch, 1)) return 1;
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    return std::max(1u, std::min(processors, parts.max_threads));
}

}  // namespace quarn
