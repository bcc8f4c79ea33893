// Reading one large array of records on several threads at once, with the outcome (errors
// included) of reading it in order.
//
// The array is cut at guessed element starts: where the first key of its first element appears
// again right after "},". Each piece past the first is read on a thread of its own, by a reader
// of its own, into a part of its own, while the calling thread reads the first piece. The pieces
// are then joined in order, but only where a piece began exactly where reading in order stands;
// from a wrong guess on, reading goes on in order until a piece fits again. A piece that failed
// is never joined: its elements are read again in order, which gives the error with its true
// position. What a piece's reading throws is kept and thrown here when reading in order reaches
// the piece: every element before it has been read by then, so it is what reading in order
// would have thrown. Leaving early (an error or an exception here) stops and joins the threads.
#pragma once

#include <cstddef>
#include <exception>
#include <stop_token>
#include <string_view>
#include <thread>
#include <vector>

#include "api/types/json_reader.hpp"

namespace quarn::api {

struct PieceOptions {
    std::size_t min_bytes = std::size_t{1} << 20;  // below this a piece is not worth a thread
    unsigned max_pieces = 8;                       // and never more than the processors
};

namespace array_parts {

// How many pieces `bytes` of array are cut into; 0 or 1 reads them in order.
unsigned piece_count(std::size_t bytes, const PieceOptions& options);

// Up to `count` - 1 guessed element starts after `first_element` (where the first element
// begins), in increasing order: each a '{' whose first key is the first element's first key,
// preceded by ',' (white space aside). None when the first element is not an object that starts
// with a plain key.
std::vector<std::size_t> guess_element_starts(std::string_view body, std::size_t first_element,
                                              unsigned count);

}  // namespace array_parts

// Reads the array ahead ('[' peeked) as read_array_elements does, with `read_element(reader,
// part)` reading one element into a part; it is called on several threads at once. `Part` is
// default-constructible, `reserve_for_body(bytes)` makes room for the elements of that many
// bytes of body, and `out.append(Part&&)` adds a later part's elements to `out`'s.
template <class Part, class ReadElement>
bool read_array_in_parts(JsonReader& r, Part& out, const ReadElement& read_element,
                         const PieceOptions& options = {}) {
    if (!r.enter()) return false;
    r.take();
    bool first = true;
    auto step = r.next_element(first);
    std::vector<std::size_t> starts;
    if (step == JsonReader::Step::item) {
        const unsigned pieces = array_parts::piece_count(r.body().size() - r.position(), options);
        if (pieces > 1) starts = array_parts::guess_element_starts(r.body(), r.position(), pieces);
    }

    // Piece i starts at starts[i] and stops at the first element start at or past the next
    // piece's start (or the body's end). Each lies on cache lines of its own, as the threads
    // write their parts all the time.
    struct alignas(128) Piece {
        Part part;
        std::exception_ptr error;  // what its reading threw
        bool read = false;
        bool at_array_end = false;
        std::size_t end = 0;  // where it stopped: an element's start, or the ']'
    };
    std::vector<Piece> pieces(starts.size());
    const int depth = r.remaining_depth();
    const auto read_piece = [&](std::stop_token stop, std::size_t i) noexcept {
        Piece& piece = pieces[i];
        try {
            const std::size_t bound = i + 1 < starts.size() ? starts[i + 1] : r.body().size();
            piece.part.reserve_for_body(bound - starts[i]);
            JsonReader reader(r.body(), starts[i], depth);
            bool first_here = false;
            while (!stop.stop_requested()) {
                if (!read_element(reader, piece.part)) return;
                const auto next = reader.next_element(first_here);
                if (next == JsonReader::Step::error) return;
                piece.end = reader.position();
                piece.at_array_end = next == JsonReader::Step::end;
                if (piece.at_array_end || piece.end >= bound) {
                    piece.read = true;
                    return;
                }
            }
        } catch (...) {
            piece.error = std::current_exception();
        }
    };

    std::size_t next_piece = 0;
    {
        std::vector<std::jthread> threads;
        threads.reserve(starts.size());
        for (std::size_t i = 0; i < starts.size(); ++i) {
            try {
                threads.emplace_back(read_piece, i);
            } catch (...) {
                // No thread to be had: the piece stays unread, and reading in order covers it.
            }
        }
        // The first piece, here, in order. Left early (an error, or an exception), the threads
        // are told to stop and joined as the block is left; otherwise they finish their pieces.
        while (step == JsonReader::Step::item && (starts.empty() || r.position() < starts.front())) {
            if (!read_element(r, out)) return false;
            step = r.next_element(first);
        }
        for (std::jthread& thread : threads) thread.join();
    }

    while (step == JsonReader::Step::item) {
        const std::size_t at = r.position();
        while (next_piece < starts.size() && starts[next_piece] < at) ++next_piece;
        if (next_piece < starts.size() && starts[next_piece] == at) {
            Piece& piece = pieces[next_piece];
            if (piece.error) std::rethrow_exception(piece.error);
            if (piece.read) {
                ++next_piece;
                out.append(std::move(piece.part));
                piece.part = Part{};  // its memory goes back before the next part is joined
                r.seek(piece.end);
                step = piece.at_array_end ? JsonReader::Step::end : JsonReader::Step::item;
                continue;
            }
        }
        if (!read_element(r, out)) return false;
        step = r.next_element(first);
    }
    if (step == JsonReader::Step::error) return false;
    r.take();
    r.leave();
    return true;
}

}  // namespace quarn::api
