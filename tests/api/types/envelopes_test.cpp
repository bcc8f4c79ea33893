// The envelopes (page, legacy answer) and the site record, read from whole bodies.
#include "api/types/envelopes.hpp"

#include <gtest/gtest.h>

#include <string>

#include "api/types/read_outcome.hpp"

namespace quarn::api {
namespace {

using testing::outcome;
using Page = PaginatedResponse<Site>;
using Legacy = LegacyResponse<Site>;

// A body with its expected outcome text: "ok" for a successful read, otherwise the error message
// with its line and column.
struct Case {
    std::string body;
    std::string expected;
};

// The object form takes keys in any order and skips offset, limit, count and the nested unknown
// extra. The array form is [totalCount, data], and each data element may itself be an object or an
// array.
TEST(PaginatedResponse, ReadsPagesInEitherForm) {
    auto empty = read_document<Page>(R"({"totalCount":0,"data":[]})");
    ASSERT_TRUE(empty.has_value()) << empty.error().to_string();
    EXPECT_EQ(empty->total_count, 0u);
    EXPECT_TRUE(empty->data.empty());

    auto reordered = read_document<Page>(
        R"({"data":[{"id":"a","extra":{"x":[1,2,{"y":null}]}}],"offset":0,"limit":200,"count":1,"totalCount":1})");
    ASSERT_TRUE(reordered.has_value()) << reordered.error().to_string();
    EXPECT_EQ(reordered->total_count, 1u);
    ASSERT_EQ(reordered->data.size(), 1u);
    EXPECT_EQ(reordered->data[0].id, "a");

    auto array_form = read_document<Page>(R"([2, [{"id":"a"}, ["b"]]])");
    ASSERT_TRUE(array_form.has_value()) << array_form.error().to_string();
    EXPECT_EQ(array_form->total_count, 2u);
    ASSERT_EQ(array_form->data.size(), 2u);
    EXPECT_EQ(array_form->data[1].id, "b");

    auto max = read_document<Page>(R"({"totalCount":18446744073709551615,"data":[]})");
    ASSERT_TRUE(max.has_value());
    EXPECT_EQ(max->total_count, 18446744073709551615u);
}

// A missing field is reported at the closing brace of its object, so {} names column 2 and
// {"data":[]} column 11. A duplicate points at the closing quote of the second key, which for the
// second "data" is column 32. totalCount refuses even a whole float. A leading byte-order mark
// fails, trailing whitespace is accepted, and 300 levels of nesting inside an unknown key are
// skipped.
TEST(PaginatedResponse, Failures) {
    const std::string pretty =
        "{\n"
        "  \"totalCount\": 1,\n"
        "  \"data\": [\n"
        "    {\"id\": 7}\n"
        "  ]\n"
        "}";
    const Case cases[] = {
        {"{}", "missing field `totalCount` at line 1 column 2"},
        {R"({"data":[]})", "missing field `totalCount` at line 1 column 11"},
        {R"({"totalCount":1})", "missing field `data` at line 1 column 16"},
        {R"({"TotalCount":0,"data":[]})", "missing field `totalCount` at line 1 column 26"},
        {R"({"totalCount":1,"data":[],"data":[]})", "duplicate field `data` at line 1 column 32"},
        {R"({"totalCount":1,"totalCount":2,"data":[]})", "duplicate field `totalCount` at line 1 column 28"},
        {R"([5])", "invalid length 1, expected struct PaginatedResponse with 2 elements at line 1 column 3"},
        {R"([])", "invalid length 0, expected struct PaginatedResponse with 2 elements at line 1 column 2"},
        {R"([5, [], 1])", "trailing characters at line 1 column 9"},
        {R"([5, []])", "ok"},
        {R"({"totalCount":1.0,"data":[]})",
         "invalid type: floating point `1.0`, expected u64 at line 1 column 17"},
        {R"({"totalCount":2.0,"data":[]})",
         "invalid type: floating point `2.0`, expected u64 at line 1 column 17"},
        {R"({"totalCount":-1,"data":[]})", "invalid value: integer `-1`, expected u64 at line 1 column 16"},
        {R"({"totalCount":"2","data":[]})", "invalid type: string \"2\", expected u64 at line 1 column 17"},
        {R"({"totalCount":0,"data":[{"id":null}]})",
         "invalid type: null, expected a string at line 1 column 34"},
        {R"({"totalCount":0,"data":[{"ID":"a"}]})", "missing field `id` at line 1 column 34"},
        {pretty, "invalid type: integer `7`, expected a string at line 4 column 12"},
        {R"({"totalCount":0,"data":[]}x)", "trailing characters at line 1 column 27"},
        {"{\"totalCount\":0,\"data\":[]} \t\r\n", "ok"},
        {"", "EOF while parsing a value at line 1 column 0"},
        {"null", "invalid type: null, expected struct PaginatedResponse at line 1 column 4"},
        {"\xEF\xBB\xBF{\"totalCount\":0,\"data\":[]}", "expected value at line 1 column 1"},
        {R"({"totalCount":0,"data":[{"id":"a","x":)" + std::string(300, '[') + std::string(300, ']') + "}]}",
         "ok"},
    };
    for (const auto& c : cases) EXPECT_EQ(outcome<Page>(c.body), c.expected) << c.body;
}

// A refused answer is still a good read: rc "error" with data reads, and meta.ok() tells it apart.
// A null msg reads as absent, and the array form is [[rc, msg], data].
TEST(LegacyResponse, ReadsMetaAndData) {
    auto ok = read_document<Legacy>(R"({"meta":{"rc":"ok"},"data":[]})");
    ASSERT_TRUE(ok.has_value()) << ok.error().to_string();
    EXPECT_TRUE(ok->meta.ok());
    EXPECT_FALSE(ok->meta.msg.has_value());
    EXPECT_TRUE(ok->data.empty());

    auto refused = read_document<Legacy>(R"({"meta":{"rc":"error","msg":null},"data":[{"id":"s"}]})");
    ASSERT_TRUE(refused.has_value()) << refused.error().to_string();
    EXPECT_FALSE(refused->meta.ok());
    EXPECT_FALSE(refused->meta.msg.has_value());
    EXPECT_EQ(refused->data.size(), 1u);

    auto array_form = read_document<Legacy>(R"([["error","api.err.NoSiteContext"],[]])");
    ASSERT_TRUE(array_form.has_value()) << array_form.error().to_string();
    EXPECT_EQ(array_form->meta.msg, "api.err.NoSiteContext");
}

// In the object form rc is required and msg may be left out, yet the array form of meta needs both
// places. data must be a list, not null, and a Site's array form needs its one place.
TEST(LegacyResponse, Failures) {
    const Case cases[] = {
        {R"({"meta":{},"data":[]})", "missing field `rc` at line 1 column 10"},
        {R"({"data":[]})", "missing field `meta` at line 1 column 11"},
        {R"({})", "missing field `meta` at line 1 column 2"},
        {R"({"meta":{"rc":"ok"}})", "missing field `data` at line 1 column 20"},
        {R"({"meta":{"rc":5},"data":[]})",
         "invalid type: integer `5`, expected a string at line 1 column 15"},
        {R"({"meta":{"rc":"ok","msg":null,"msg":"x"},"data":[]})",
         "duplicate field `msg` at line 1 column 35"},
        {R"({"meta":{"rc":"ok"},"data":null})",
         "invalid type: null, expected a sequence at line 1 column 31"},
        {R"({"meta":"ok","data":[]})",
         "invalid type: string \"ok\", expected struct LegacyMeta at line 1 column 12"},
        {R"({"meta":["ok"],"data":[]})",
         "invalid length 1, expected struct LegacyMeta with 2 elements at line 1 column 14"},
        {R"([{"rc":"ok"}])",
         "invalid length 1, expected struct LegacyResponse with 2 elements at line 1 column 13"},
        {R"({"meta":{"rc":"ok"},"data":[{}]})", "missing field `id` at line 1 column 30"},
        {R"({"meta":{"rc":"ok"},"data":[[]]})",
         "invalid length 0, expected struct Site with 1 element at line 1 column 30"},
    };
    for (const auto& c : cases) EXPECT_EQ(outcome<Legacy>(c.body), c.expected) << c.body;
}

// Site has one field, id, at place 0. Any other name, here the differently cased Id, maps to the
// field count, 1.
TEST(Site, FieldIndex) {
    EXPECT_EQ(site_field_index("id"), 0u);
    EXPECT_EQ(site_field_index("Id"), 1u);
}

}  // namespace
}  // namespace quarn::api
