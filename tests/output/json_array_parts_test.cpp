#include "output/json_array_parts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/failing_allocations.hpp"
#include "support/hang_watch.hpp"

namespace quarn {
namespace {

const JsonKeys& row_keys() {
    static const JsonKeys keys{"id", "name", "tags"};
    return keys;
}

// A row of some variety: escapes, lists, members left out by the mask.
void write_row(JsonWriter& json, std::size_t i, KeyMask mask) {
    JsonObject row(json, row_keys(), mask);
    row.field(0, i);
    row.field(1, i % 7 == 0 ? std::string("tab\there") : "row " + std::to_string(i));
    row.field(2, std::vector<std::size_t>(i % 3, i));
}

// The array inside an envelope, as a list command writes it.
void write_document(JsonWriter& json, std::size_t count, const ArrayParts& parts, KeyMask mask) {
    static const JsonKeys envelope{"items", "total"};
    JsonObject object(json, envelope);
    if (JsonWriter* items = object.member(0)) {
        write_array_in_parts(
            *items, count, [&](JsonWriter& writer, std::size_t i) { write_row(writer, i, mask); }, parts);
    }
    object.field(1, count);
}

std::string drained;
WriteResult collect(std::string_view text) {
    drained += text;
    return {};
}

// Written in parts, in memory or streamed in chunks, the text is byte for byte the one written
// in order, whatever the row count against the stretch and the number of threads.
TEST(JsonArrayParts, TextAsWrittenInOrder) {
    const ArrayParts in_order{.stretch = 1'000'000, .max_threads = 1};
    for (const auto form : {JsonWriter::Form::Pretty, JsonWriter::Form::Compact}) {
        for (const std::size_t count : {0, 1, 7, 8, 9, 31, 64, 257}) {
            for (const ArrayParts parts :
                 {ArrayParts{.stretch = 4, .max_threads = 2}, ArrayParts{.stretch = 4, .max_threads = 3},
                  ArrayParts{.stretch = 16, .max_threads = 4}}) {
                for (const KeyMask mask : {KeyMask{}, KeyMask{0b101}}) {
                    SCOPED_TRACE(::testing::Message() << "count " << count << ", stretch " << parts.stretch
                                                      << ", threads " << parts.max_threads);
                    JsonWriter expected(form);
                    write_document(expected, count, in_order, mask);
                    JsonWriter got(form);
                    write_document(got, count, parts, mask);
                    EXPECT_EQ(got.text(), expected.text());

                    drained.clear();
                    JsonWriter streamed(form, collect, 64);
                    write_document(streamed, count, parts, mask);
                    ASSERT_TRUE(streamed.finish());
                    EXPECT_EQ(drained, expected.text() + "\n");
                }
            }
        }
    }
}

// A fault of one row, thrown by whichever thread writes it.
struct RowFault {
    std::size_t row;
};

// Rows that throw, on a worker or on the calling thread, at any point of a round: the call
// ends with the first of them in row order (as writing in order would), never hangs and never
// lets an exception out of a thread.
TEST(JsonArrayParts, ThrowingRowEndsAsWritingInOrder) {
    constexpr std::size_t count = 64;
    const std::vector<std::set<std::size_t>> faulty_rows{
        {0}, {1}, {3}, {4}, {5}, {11}, {12}, {13}, {30}, {47}, {63}, {5, 6}, {9, 4}, {17, 40}, {13, 50, 63}};
    for (const ArrayParts parts :
         {ArrayParts{.stretch = 4, .max_threads = 2}, ArrayParts{.stretch = 4, .max_threads = 3},
          ArrayParts{.stretch = 8, .max_threads = 4}}) {
        for (const bool streamed : {false, true}) {
            for (const auto& faulty : faulty_rows) {
                SCOPED_TRACE(::testing::Message() << "first faulty row " << *faulty.begin() << ", threads "
                                                  << parts.max_threads << (streamed ? ", streamed" : ""));
                testing::HangWatch watch("rows that throw", std::chrono::seconds(30));
                drained.clear();
                JsonWriter json(JsonWriter::Form::Pretty, streamed ? collect : nullptr, 64);
                std::optional<std::size_t> thrown;
                try {
                    write_array_in_parts(
                        json, count,
                        [&](JsonWriter& writer, std::size_t i) {
                            if (faulty.contains(i)) throw RowFault{i};
                            write_row(writer, i, KeyMask{});
                        },
                        parts);
                } catch (const RowFault& fault) {
                    thrown = fault.row;
                }
                EXPECT_EQ(thrown, *faulty.begin());
            }
        }
    }
}

// An allocation that fails anywhere, on any thread, in any round (parts' room, joins, a thread
// that cannot start): the call either writes the text written in order or ends with
// std::bad_alloc; it never hangs and never ends the process.
TEST(JsonArrayParts, FailedAllocationAnywhereEndsCleanly) {
    const ArrayParts parts{.stretch = 4, .max_threads = 3};
    constexpr std::size_t count = 40;
    for (const bool streamed : {false, true}) {
        SCOPED_TRACE(streamed ? "streamed" : "in memory");
        JsonWriter in_order(JsonWriter::Form::Pretty);
        write_document(in_order, count, ArrayParts{.stretch = 1'000'000, .max_threads = 1}, KeyMask{});
        const std::string expected = in_order.text() + (streamed ? "\n" : "");
        std::optional<JsonWriter> json;
        testing::sweep_failing_allocation(
            [&] {
                drained.clear();
                json.emplace(JsonWriter::Form::Pretty, streamed ? collect : nullptr, 64);
                write_document(*json, count, parts, KeyMask{});
                if (streamed) (void)json->finish();
            },
            [&] { EXPECT_EQ(streamed ? drained : json->text(), expected); });
    }
}

TEST(JsonArrayParts, ShortArraysAreWrittenInOrder) {
    const ArrayParts parts{.stretch = 100, .max_threads = 4};
    EXPECT_EQ(array_part_threads(0, parts), 1u);
    EXPECT_EQ(array_part_threads(199, parts), 1u);
    EXPECT_GE(array_part_threads(200, parts), 1u);
    EXPECT_LE(array_part_threads(200, parts), 4u);
}

}  // namespace
}  // namespace quarn
