// A long array of rows written on several threads at once, with the text of writing it in
// order: stretches of rows are written into parts of the writer, each on its own thread, and
// joined in order. A few stretches are written at a time, so the text held stays bounded.
#pragma once

#include <algorithm>
#include <barrier>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

#include "output/json_writer.hpp"

namespace quarn {

struct ArrayParts {
    std::size_t stretch = 1024;  // rows a thread writes in one round; shorter arrays go in order
    unsigned max_threads = 4;    // and never more than the processors
};

// How many threads write an array of `count` rows: 1 writes it in order.
unsigned array_part_threads(std::size_t count, const ArrayParts& parts);

// The array of rows 0..count-1, `write_row(writer, i)` writing row i; it is called on several
// threads at once, and must only read what it writes from. The threads live for the whole
// array and meet at a barrier around each round, in which each writes a stretch into its part.
//
// Whatever is thrown, here or on a worker, ends the call as writing in order would: the first
// row's exception (in row order) is thrown here, after the rows before its stretch are joined,
// and only once every worker has been let go from the barrier and joined.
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
        const std::size_t room = (json.size() - before + 16) * parts.stretch * 5 / 4;

        // Each part on cache lines of its own: the threads write their parts' sizes all the time.
        struct alignas(128) Part {
            JsonWriter text;
            std::exception_ptr error;  // what writing its stretch threw
            bool has_thread = false;
        };
        std::vector<Part> texts(threads);
        std::size_t round_first = 0;
        std::size_t round_size = 0;
        bool done = false;
        std::barrier meet(static_cast<std::ptrdiff_t>(threads));
        const auto write_stretch = [&](std::size_t k) noexcept {
            try {
                const std::size_t end = std::min(round_size, (k + 1) * parts.stretch);
                for (std::size_t i = k * parts.stretch; i < end; ++i)
                    write_row(texts[k].text, round_first + i);
            } catch (...) {
                texts[k].error = std::current_exception();
            }
        };
        std::vector<std::jthread> workers;
        workers.reserve(threads - 1);

        // Leaving early (something thrown on this thread, or a stretch's exception passed on):
        // this thread leaves the barrier with `done` set, which lets every worker out of the
        // round it waits for, before the workers are joined.
        struct LetGo {
            std::barrier<>& meet;
            bool& done;
            bool gone = false;
            ~LetGo() {
                if (gone) return;
                done = true;
                meet.arrive_and_drop();
            }
        } let_go{meet, done};

        for (std::size_t k = 1; k < threads; ++k) {
            try {
                workers.emplace_back([&, k] {
                    for (;;) {
                        meet.arrive_and_wait();  // a round begins, or the array is done
                        if (done) return;
                        write_stretch(k);
                        meet.arrive_and_wait();  // the round is written
                    }
                });
                texts[k].has_thread = true;
            } catch (...) {
                meet.arrive_and_drop();  // no thread to be had: its stretches are written here
            }
        }
        while (next < count) {
            round_first = next;
            round_size = std::min(count - next, parts.stretch * threads);
            for (Part& part : texts) part.text.begin_part_of(json, room);
            meet.arrive_and_wait();
            for (std::size_t k = 0; k < threads; ++k) {
                if (!texts[k].has_thread) write_stretch(k);
            }
            meet.arrive_and_wait();
            for (const Part& part : texts) {
                if (part.error) std::rethrow_exception(part.error);
                json.join_part(part.text);
            }
            next += round_size;
        }
        let_go.gone = true;
        done = true;
        meet.arrive_and_wait();
    }
    for (; next < count; ++next) write_row(json, next);
    json.end_array();
}

}  // namespace quarn
