/*
 * Table tests for the helpers that judge a raw HttpResponse. They cover the status check with its
 * mapping to ApiError kinds, reading and normalising the content type, and the lossy UTF-8 repair
 * applied to bodies.
 */
#include "api/client/response.hpp"

#include <gtest/gtest.h>

namespace quarn {
namespace {

using namespace api_error;

// Builds a response with only status, body and headers set.
HttpResponse answer(std::uint16_t status, std::string body, HttpHeaders headers = {}) {
    HttpResponse r;
    r.status = status;
    r.body = std::move(body);
    r.headers = std::move(headers);
    return r;
}

// Exactly 200 through 299 pass, as 199 and 300 show. A lone truncated lead byte in the body
// becomes one U+FFFD.
TEST(CheckStatus, Table) {
    EXPECT_TRUE(check_status(answer(200, "")));
    EXPECT_TRUE(check_status(answer(204, "")));
    EXPECT_TRUE(check_status(answer(299, "")));
    struct Case {
        std::uint16_t status;
        ApiError error;
    };
    const Case cases[] = {
        {401, Auth{"body"}},     {403, Auth{"body"}},     {404, NotFound{"body"}},
        {400, Api{400, "body"}}, {429, Api{429, "body"}}, {500, Api{500, "body"}},
        {302, Api{302, "body"}}, {199, Api{199, "body"}}, {300, Api{300, "body"}},
    };
    for (const auto& c : cases) {
        auto result = check_status(answer(c.status, "body"));
        ASSERT_FALSE(result) << c.status;
        EXPECT_EQ(result.error(), c.error) << c.status;
    }
    EXPECT_EQ(check_status(answer(401, "")).error(), ApiError(Auth{""}));
    EXPECT_EQ(check_status(answer(500, "caf\xC3")).error(), ApiError(Api{500, "caf\xEF\xBF\xBD"}));
}

// content_type_of returns the header verbatim, tab included, or empty when it is absent or not
// valid UTF-8. media_type trims and drops parameters, and falls back to "no content type".
TEST(ContentType, ValueMediaAndJsonTest) {
    EXPECT_EQ(content_type_of(answer(200, "", {{"content-type", "text/html; charset=utf-8"}})),
              "text/html; charset=utf-8");
    EXPECT_EQ(content_type_of(answer(200, "")), "");
    EXPECT_EQ(content_type_of(answer(200, "", {{"content-type", "application/json\xC3\xA9"}})), "");
    EXPECT_EQ(content_type_of(answer(200, "", {{"content-type", "a\tb"}})), "a\tb");

    EXPECT_EQ(media_type("text/html; charset=utf-8"), "text/html");
    EXPECT_EQ(media_type("  text/plain  "), "text/plain");
    EXPECT_EQ(media_type("   ; charset=utf-8"), "no content type");
    EXPECT_EQ(media_type(""), "no content type");

    // Matching ignores case and accepts a +json suffix.
    EXPECT_TRUE(is_json_content_type("Application/JSON"));
    EXPECT_TRUE(is_json_content_type("application/problem+json; charset=utf-8"));
    EXPECT_FALSE(is_json_content_type("text/html"));
    EXPECT_FALSE(is_json_content_type(""));
}

// A truncated valid prefix becomes one replacement. Bytes that cannot start or continue a valid
// sequence are replaced one each: a surrogate encoding gives three, an overlong two, and a value
// above U+10FFFF four.
TEST(Utf8Lossy, ReplacesEachBrokenSequence) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"\xC3\xA9", "\xC3\xA9"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xE2\x82", "\xEF\xBF\xBD"},  // truncated sequence: one replacement
        {"\xE2\x82"
         "A",
         "\xEF\xBF\xBD"
         "A"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate: not a prefix
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(utf8_lossy(in), out);
}

}  // namespace
}  // namespace quarn
