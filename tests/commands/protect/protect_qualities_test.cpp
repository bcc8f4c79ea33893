// Stream qualities: validation, display order, not-created list and the
// rtsps outputs built from them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "commands/protect/protect_qualities.hpp"
#include "commands/protect/protect_streams.hpp"

namespace quarn::commands {
namespace {

using Words = std::vector<std::string>;

// The quoted word is the first unknown one ("ultra", not "mega"); matching is exact, so "HIGH" and
// "high " are refused, repeats such as "low" twice pass, and an empty list is refused with an
// empty quoted word.
TEST(Qualities, Validation) {
    struct Case {
        Words words;
        const char* refused;  // nullptr: accepted
    };
    const Case cases[] = {
        {{"high", "medium", "low", "package"}, nullptr},
        {{"low", "high", "low"}, nullptr},
        {{"HIGH"}, "HIGH"},
        {{"high", "ultra", "mega"}, "ultra"},
        {{"high "}, "high "},
        {{""}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.words));
        auto result = validate_qualities(c.words);
        if (c.refused == nullptr) {
            EXPECT_TRUE(result);
            continue;
        }
        ASSERT_FALSE(result);
        // The ASSERT_NE stops the case if the error is not an Other, before the pointer is used.
        const auto* other = result.error().get<api_error::Other>();
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->text, std::string("Invalid quality '") + c.refused +
                                   "'. Valid values: high, medium, low, package");
    }
}

// Any word outside the four known ones, even "High", ranks 4; the sort is expected to be stable,
// so "zeta" and "extra" keep their input order behind the known qualities.
TEST(Qualities, RankAndStableSort) {
    EXPECT_EQ(quality_rank("high"), 0);
    EXPECT_EQ(quality_rank("package"), 3);
    EXPECT_EQ(quality_rank("High"), 4);
    std::vector<std::string_view> keys{"zeta", "package", "low", "extra", "high", "medium"};
    sort_qualities(keys);
    EXPECT_EQ(keys, (std::vector<std::string_view>{"high", "medium", "low", "package", "zeta", "extra"}));
}

// A requested word is listed when its key is absent or maps to nullopt, in request order: repeats
// are listed again, keys match exactly so "HIGH" does not satisfy "high", and an empty-string URL
// counts as created.
TEST(Qualities, NotCreated) {
    struct Case {
        Words requested;
        StreamMap streams;
        Words missing;
    };
    const Case cases[] = {
        {{"high", "medium", "low"}, {{"high", "rtsps://h"}, {"medium", std::nullopt}}, {"medium", "low"}},
        {{"high", "high"}, {{"low", "rtsps://l"}}, {"high", "high"}},
        {{"high"}, {{"HIGH", "rtsps://h"}}, {"high"}},
        {{"high"}, {{"high", ""}}, {}},
        {{"low"}, {}, {"low"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(not_created_qualities(c.requested, c.streams), c.missing);
    }
}

// Rows follow quality rank with the unknown "bonus" last, and a nullopt URL prints as "-"; a
// leading space, a nine-wide quality column and one separator put every URL under the eleven
// characters of "Quality    ".
TEST(Streams, TableInDisplayOrder) {
    const StreamMap streams{
        {"package", "rtsps://p"}, {"low", std::nullopt}, {"high", "rtsps://h"}, {"bonus", "b\x1b"}};
    EXPECT_EQ(
        streams_table_text(streams, false),
        "Quality    URL\n" + std::string(70, '-') +
            "\n high      rtsps://h\n low       -\n package   rtsps://p\n bonus     b");  // a lone ESC goes
    EXPECT_EQ(streams_table_text({}, false), "Quality    URL\n" + std::string(70, '-'));
    // The padding of the quality name sits inside the bold codes, so the URL column matches the
    // plain layout.
    const std::string coloured = streams_table_text({{"high", "u"}}, true);
    EXPECT_EQ(coloured, "\x1b[1mQuality    URL\x1b[0m\n\x1b[2m" + std::string(70, '-') +
                            "\x1b[0m\n \x1b[1mhigh     \x1b[0m u");
}

// nlohmann::json objects keep their keys sorted, hence the alphabetical dumps; status is "partial"
// when not_created has entries and "ok" when it is empty, and streams keeps medium as null while
// the text form skips it.
TEST(Streams, CreateAndDeleteResults) {
    const StreamMap streams{{"high", "rtsps://h"}, {"medium", std::nullopt}};
    EXPECT_EQ(created_streams_text(streams), "  high: rtsps://h");
    const Words requested{"high", "medium"};
    EXPECT_EQ(
        create_result_json("cam1", requested, Words{"medium"}, streams).dump(),
        R"({"action":"create_rtsps","camera_id":"cam1","not_created":["medium"],"requested":["high","medium"],)"
        R"("status":"partial","streams":{"high":"rtsps://h","medium":null}})");
    EXPECT_EQ(create_result_json("cam1", requested, Words{}, streams)["status"], "ok");
    EXPECT_EQ(delete_result("cam1", Words{"low"}).to_json().dump(),
              R"({"action":"delete_rtsps","camera_id":"cam1","qualities":["low"],"status":"ok"})");
}

}  // namespace
}  // namespace quarn::commands
