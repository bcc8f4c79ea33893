// The writer's row side: key tables and masks, strings escaped exactly as nlohmann's own
// serializer escapes them, and documents handed to standard output in chunks as they grow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "output/json_writer.hpp"
#include "output/print.hpp"
#include "support/output_capture.hpp"

namespace quarn {
namespace {

// Whatever bytes each case holds, append_json_string must produce exactly nlohmann's dump with no
// indent, ensure_ascii false and the replace error handler, so bytes that are not valid UTF-8 get
// the library's replacement and everything else passes through unescaped.
TEST(JsonWriterRows, StringsAsNlohmannEscapesThem) {
    const std::string cases[] = {
        "",
        "plain",
        "quote \" backslash \\ slash /",
        std::string("\x00\x01\x08\x09\x0a\x0b\x0c\x0d\x1f\x20\x7f", 11),
        "K\xC3\xBC"
        "che \xE2\x9C\x94 \xF0\x9F\x94\x8C",
        "bad \xFF byte",
        "cut \xE2\x9C",
        "\xC0\xAF overlong",
        "\xED\xA0\x80 surrogate",
        "\xF4\x90\x80\x80 above",
        "\xE2\x9C\n\xFF\"",
        "\xF0\x9F\x94",
        "\x80\x80",
    };
    for (const auto& text : cases) {
        std::string out;
        append_json_string(out, text);
        EXPECT_EQ(out, nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
            << nlohmann::json(text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    }
}

// The second key holds a quote, so keys must be escaped when written. A mask selects keys by bit
// position: 0b101 keeps keys 0 and 2, 0 keeps none and leaves an empty object, and an empty mask
// keeps all three. A masked-out key writes nothing from field, and member returns null for it, so
// its nested value is never started.
TEST(JsonWriterRows, KeyTablesMasksAndEmptyContainers) {
    static const JsonKeys keys{"a", "b\"q", "c"};
    struct Case {
        KeyMask mask;
        JsonWriter::Form form;
        const char* text;
    };
    const Case cases[] = {
        {{}, JsonWriter::Form::Pretty, "[\n  {\n    \"a\": 1,\n    \"b\\\"q\": [],\n    \"c\": {}\n  }\n]"},
        {{0b101}, JsonWriter::Form::Pretty, "[\n  {\n    \"a\": 1,\n    \"c\": {}\n  }\n]"},
        {{0}, JsonWriter::Form::Pretty, "[\n  {}\n]"},
        {{}, JsonWriter::Form::Compact, "[{\"a\":1,\"b\\\"q\":[],\"c\":{}}]"},
        {{0b010}, JsonWriter::Form::Compact, "[{\"b\\\"q\":[]}]"},
    };
    for (const auto& c : cases) {
        JsonWriter json(c.form);
        json.begin_array();
        {
            // The object sits in its own block so that it is closed when it leaves the block,
            // before end_array at the end of the case.
            JsonObject object(json, keys, c.mask);
            object.field(0, 1);
            if (JsonWriter* inner = object.member(1)) {
                inner->begin_array();
                inner->end_array();
            }
            if (JsonWriter* inner = object.member(2)) {
                inner->begin_object();
                inner->end_object();
            }
        }
        json.end_array();
        EXPECT_EQ(json.text(), c.text);
    }
    // find maps a key to its position in the table and gives nullopt for a key not in it.
    EXPECT_EQ(keys.find("c"), 2u);
    EXPECT_EQ(keys.find("d"), std::nullopt);
}

// Each kind of value written through JsonWriter::value must serialise as nlohmann serialises the
// same array: an empty optional becomes null like nullptr, and the largest uint64 comes out
// unchanged.
TEST(JsonWriterRows, ValuesOfEveryKindMatchTheBuiltValue) {
    const std::optional<double> absent;
    const std::vector<std::string> words{"x", "y"};
    JsonWriter json;
    json.begin_array();
    json.value(true);
    json.value(std::optional<int>(-3));
    json.value(std::uint64_t{18446744073709551615U});
    json.value(2.0);
    json.value(absent);
    json.value(nullptr);
    json.value(std::string("s"));
    json.value(words);
    json.value(nlohmann::json{{"k", 1}});
    json.end_array();
    const nlohmann::json built = {true,  -3,        18446744073709551615U, 2.0, nullptr, nullptr, "s",
                                  words, {{"k", 1}}};
    // The writer here is default-constructed, so this equality also shows that its default form
    // matches to_pretty_json.
    EXPECT_EQ(json.text(), to_pretty_json(built));
}

// A function-local static lets drain_into_list, passed as a plain function pointer with no
// captures, reach the collected chunks; each test clears it before use.
std::vector<std::string>& drained() {
    static std::vector<std::string> chunks;
    return chunks;
}

// While positive, drain_into_list still records the chunk but reports a failure and counts down,
// so a value of 1 fails only the first chunk.
int failures_left = 0;

WriteResult drain_into_list(std::string_view chunk) {
    drained().emplace_back(chunk);
    if (failures_left > 0) {
        --failures_left;
        return std::unexpected(WriteError{"lost"});
    }
    return {};
}

// Each row is a JsonObject that is closed at the end of its iteration, before the next row begins.
void write_rows(JsonWriter& json, int count) {
    static const JsonKeys keys{"index", "name"};
    json.begin_array();
    for (int i = 0; i < count; ++i) {
        JsonObject row(json, keys);
        row.field(0, i);
        row.field(1, "row");
    }
    json.end_array();
}

TEST(JsonWriterRows, StreamedInChunksAsTheDocumentGrows) {
    drained().clear();
    failures_left = 0;
    // With a 256-byte threshold, every chunk but the last must be at least 256 bytes, and finish
    // must send the remainder ending in a line feed, which is why the whole text below has one
    // added.
    JsonWriter streamed(JsonWriter::Form::Pretty, &drain_into_list, 256);
    write_rows(streamed, 100);
    ASSERT_TRUE(streamed.finish());

    const std::string whole = pretty_json_text([](JsonWriter& json) { write_rows(json, 100); }) + "\n";
    ASSERT_GT(drained().size(), 5u);
    std::string joined;
    for (std::size_t i = 0; i < drained().size(); ++i) {
        if (i + 1 < drained().size()) {
            EXPECT_GE(drained()[i].size(), 256u);
        }
        joined += drained()[i];
    }
    EXPECT_EQ(joined, whole);
}

// With the first chunk failing, finish returns that error and the sink is not called again, so
// only one chunk is recorded although 100 rows far exceed 256 bytes.
TEST(JsonWriterRows, TheFirstFailedChunkIsReportedAndNothingMoreIsWritten) {
    drained().clear();
    failures_left = 1;
    JsonWriter streamed(JsonWriter::Form::Pretty, &drain_into_list, 256);
    write_rows(streamed, 100);
    const WriteResult result = streamed.finish();
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "lost");
    EXPECT_EQ(drained().size(), 1u);
}

// 5000 rows give more than twice json_chunk_size, so the printed document crosses several chunks
// and must still equal the whole pretty text plus one line feed; when standard output fails, the
// result carries the fixed message.
TEST(JsonWriterRows, PrintedDocumentsEndWithALineFeedAndReportFailedWrites) {
    {
        testing::OutputCapture capture;
        ASSERT_TRUE(print_json_document([](JsonWriter& json) { write_rows(json, 5000); }));
        EXPECT_EQ(capture.out(), pretty_json_text([](JsonWriter& json) { write_rows(json, 5000); }) + "\n");
        EXPECT_GT(capture.out().size(), 2 * json_chunk_size);
    }
    {
        testing::OutputCapture capture({.fail_stdout = true});
        const WriteResult result = print_json_document([](JsonWriter& json) { write_rows(json, 5000); });
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().message, "failed to write to standard output");
    }
}

}  // namespace
}  // namespace quarn
