// A long array of rows written on several threads at once, with the text of writing it in
// order: stretches of rows are written into parts of the writer, each on its own thread, and
// joined in order. A few stretches are written at a time, so the text held stays bounded.
#pragma once

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

#include "output/json_writer.hpp"

namespace quarn {

struct ArrayParts {
    std::size_t stretch = 2048;  // rows a thread writes at a time; shorter arrays go in order
    unsigned max_threads = 4;    // and never more than the processors
};

// How many threads write an array of `count` rows: 1 writes it in order.
unsigned array_part_threads(std::size_t count, const ArrayParts& parts);

// The array of rows 0..count-1, `write_row(writer, i)` writing row i; it is called on several
// threads at once, and must only read what it writes from.
template <class WriteRow>
void write_array_in_parts(JsonWriter& json, std::size_t count, const WriteRow& write_row,
                          const ArrayParts& parts = {}) {
    json.begin_array();
    const unsigned threads = array_part_threads(count, parts);
    std::size_t next = 0;
    if (threads > 1) {
        // The first row in order: every part then stands after a row, and its size tells the
        // room a stretch takes.
        const std::size_t before = json.size();
        write_row(json, next++);
        const std::size_t row_bytes = json.size() - before + 16;
        // Each part on cache lines of its own: the threads write their parts' sizes all the time.
        struct alignas(128) Part {
            JsonWriter text;
        };
        std::vector<Part> texts(threads);
        while (next < count) {
            const std::size_t round = std::min(count - next, parts.stretch * threads);
            const std::size_t each = (round + threads - 1) / threads;
            const std::size_t used = (round + each - 1) / each;
            for (std::size_t k = 0; k < used; ++k)
                texts[k].text.begin_part_of(json, each * row_bytes * 5 / 4);
            const auto write_stretch = [&](std::size_t k) {
                const std::size_t end = std::min(round, (k + 1) * each);
                for (std::size_t i = k * each; i < end; ++i) write_row(texts[k].text, next + i);
            };
            {
                std::vector<std::jthread> running;
                for (std::size_t k = 1; k < used; ++k) {
                    try {
                        running.emplace_back(write_stretch, k);
                    } catch (const std::system_error&) {
                        write_stretch(k);  // no thread to be had: write here
                    }
                }
                write_stretch(0);
            }
            for (std::size_t k = 0; k < used; ++k) json.join_part(texts[k].text);
            next += round;
        }
    }
    for (; next < count; ++next) write_row(json, next);
    json.end_array();
}

}  // namespace quarn
