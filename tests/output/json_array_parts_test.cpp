#include "output/json_array_parts.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
                    SCOPED_TRACE(testing::Message() << "count " << count << ", stretch " << parts.stretch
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

TEST(JsonArrayParts, ShortArraysAreWrittenInOrder) {
    const ArrayParts parts{.stretch = 100, .max_threads = 4};
    EXPECT_EQ(array_part_threads(0, parts), 1u);
    EXPECT_EQ(array_part_threads(199, parts), 1u);
    EXPECT_GE(array_part_threads(200, parts), 1u);
    EXPECT_LE(array_part_threads(200, parts), 4u);
}

}  // namespace
}  // namespace quarn
