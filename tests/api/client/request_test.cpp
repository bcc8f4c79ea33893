/*
 * Drives the client's request layer against a simulated server whose faults set the status, body
 * and content type for an endpoint. Status checks run before decoding. A 200 body that will not
 * decode becomes Unsupported or Other depending on its content type, or a transport Decode failure
 * when the client is configured that way. The tests also cover keeping the status beside the
 * error, lenient and command replies, the legacy envelope, cancellation, and what a request sends.
 */
#include "api/client/request.hpp"

#include <gtest/gtest.h>

#include "api/client/error_display.hpp"
#include "api/types/system_records.hpp"
#include "sim/sim.hpp"

namespace quarn {
namespace {

using namespace api_error;
using sim::Fault;

class Requests : public ::testing::Test {
  protected:
    sim::Sim sim;
    // The result of new_api_client is dereferenced unchecked, so the fixture relies on it
    // succeeding for the simulator's URL.
    ApiClient client =
        *new_api_client(sim.url(), sim.options().api_key, false, default_request_timeout, ProxyEnv{});
};

// A 200 body that fails to decode is judged by its media type. text/html gives Unsupported with
// NotJson{"text/html"}. A JSON type gives Other with the decoder's message, and "Application/JSON"
// shows the match ignores case. A header with only parameters, or with bytes that are not valid
// UTF-8, counts as no content type. Non-2xx answers never reach decoding: 401 and 403 give Auth,
// 404 gives NotFound even with a JSON body, and the rest give Api with status and body.
TEST_F(Requests, UndecodableAnswersByContentType) {
    struct Case {
        int status;
        std::string body;
        std::string content_type;
        ApiError error;
    };
    const std::string ep = "/api/system";
    const Case cases[] = {
        {200, "<html></html>", "text/html; charset=utf-8", Unsupported{ep, NotJson{"text/html"}}},
        {200, "", "", Unsupported{ep, NotJson{"no content type"}}},
        {200, "", "application/json",
         Other{
             "Failed to decode the response from /api/system: EOF while parsing a value at line 1 column 0"}},
        {200, "[1]", "Application/JSON",
         Other{"Failed to decode the response from /api/system: invalid type: integer `1`, expected a string "
               "at line 1 column 2"}},
        {200, "nope", "  ; charset=utf-8", Unsupported{ep, NotJson{"no content type"}}},
        {200, "nope", "application/json\xC3\xA9", Unsupported{ep, NotJson{"no content type"}}},
        {401, "", "", Auth{""}},
        {403, "Forbidden", "text/plain", Auth{"Forbidden"}},
        {404, "{\"error\":1}", "application/json", NotFound{"{\"error\":1}"}},
        {429, "slow down", "text/plain", Api{429, "slow down"}},
        {500, "boom", "text/plain", Api{500, "boom"}},
    };
    for (const auto& c : cases) {
        // Cleared each round so every case is answered only by its own fault.
        sim.clear_faults();
        sim.fault("GET", ep, Fault::status_with(c.status, c.body, c.content_type));
        auto result = fetch<api::HostSystem>(client, HttpMethod::Get, ep);
        ASSERT_FALSE(result) << c.body;
        EXPECT_EQ(result.error(), c.error) << debug_string(result.error());
    }
}

TEST_F(Requests, UndecodableAnswersAsTransportFailures) {
    // With this setting the same undecodable 200 bodies become an Http error wrapping a Decode
    // TransportError for the full URL.
    client.set_decode_failures(DecodeFailures::AsTransport);
    const std::string ep = "/api/system";
    const std::string url = client.url_for(ep);
    struct Case {
        std::string body;
        std::string content_type;
    };
    // The content type is not consulted: the reader's own fault is the cause.
    const Case cases[] = {{"<html></html>", "text/html"}, {"", "application/json"}, {"[1]", ""}};
    for (const auto& c : cases) {
        sim.clear_faults();
        sim.fault("GET", ep, Fault::status_with(200, c.body, c.content_type));
        auto result = fetch<api::HostSystem>(client, HttpMethod::Get, ep);
        ASSERT_FALSE(result) << c.body;
        // The expected reason comes from reading the body directly, so it matches whatever the
        // reader reports.
        const std::string reason = api::read_document<api::HostSystem>(c.body).error().to_string();
        EXPECT_EQ(result.error(), ApiError(Http{TransportError(TransportFailure::Decode, url, {reason})}))
            << debug_string(result.error());
    }
    // The status check is the same one.
    sim.fault("GET", ep, Fault::status_with(404, "gone\xFF", "text/plain"));
    // 0xFF is not valid UTF-8, so the 404 body keeps its text with that byte replaced by U+FFFD's
    // three bytes.
    EXPECT_EQ(fetch<api::HostSystem>(client, HttpMethod::Get, ep),
              std::unexpected(ApiError(NotFound{"gone\xEF\xBF\xBD"})));
}

// On 2xx the response comes back so its status can be read. On failure a FailedRequest pairs the
// ApiError with the status that caused it.
TEST_F(Requests, FailedStatusIsKeptBesideTheError) {
    const std::string ep = "/api/system";
    struct Case {
        int status;
        std::optional<FailedRequest> failure;
    };
    const Case cases[] = {
        {200, std::nullopt},
        {201, std::nullopt},
        {401, FailedRequest{Auth{"body"}, 401}},
        {403, FailedRequest{Auth{"body"}, 403}},
        {404, FailedRequest{NotFound{"body"}, 404}},
        {500, FailedRequest{Api{500, "body"}, 500}},
    };
    for (const auto& c : cases) {
        sim.clear_faults();
        sim.fault("GET", ep, Fault::status_with(c.status, "body", "text/plain"));
        auto result = fetch_keeping_status(client, HttpMethod::Get, ep);
        if (!c.failure) {
            ASSERT_TRUE(result) << c.status;
            EXPECT_EQ(result->status, c.status);
            continue;
        }
        ASSERT_FALSE(result) << c.status;
        EXPECT_EQ(result.error(), *c.failure) << debug_string(result.error().error);
    }
    // A client for loopback port 1 gets no HTTP answer, so the error is Http and no status is
    // kept.
    auto unreachable = new_api_client("http://127.0.0.1:1", "k", false, default_request_timeout, ProxyEnv{});
    auto none = fetch_keeping_status(*unreachable, HttpMethod::Get, ep);
    ASSERT_FALSE(none);
    EXPECT_TRUE(none.error().error.is<Http>());
    EXPECT_FALSE(none.error().status);
}

// Only a JSON object whose meta.rc is not exactly "ok" fails, so empty, HTML and array bodies
// pass. The rc check is case-sensitive, and "Ok" fails with "unknown error" because there is no
// msg. The Api error names 200, but the FailedRequest holds no status.
TEST(LenientReply, OnlyARefusingObjectFails) {
    struct Case {
        std::string body;
        std::optional<FailedRequest> failure;
    };
    const Case cases[] = {
        {"", std::nullopt},
        {"<html>ok</html>", std::nullopt},
        {"[]", std::nullopt},
        {R"({"meta":{"rc":"ok"}})", std::nullopt},
        {R"({"meta":{"rc":"error","msg":"api.err.Busy"}})",
         FailedRequest{Api{200, "api.err.Busy"}, std::nullopt}},
        {R"({"meta":{"rc":"Ok"}})", FailedRequest{Api{200, "unknown error"}, std::nullopt}},
    };
    for (const auto& c : cases) {
        auto result = check_lenient_reply(c.body);
        if (c.failure) {
            ASSERT_FALSE(result) << c.body;
            EXPECT_EQ(result.error(), *c.failure);
        } else {
            EXPECT_TRUE(result) << c.body;
        }
    }
}

// The flag is set before the call and the endpoint is slowed by 20 seconds. The failure surfaces
// as an Http error whose first cause reads "request cancelled".
TEST_F(Requests, CancelledClientAbandonsItsRequests) {
    auto cancel = std::make_shared<std::atomic<bool>>(true);
    ApiClient cancelled = client;
    cancelled.set_cancel_flag(cancel);
    sim.fault("GET", "/api/system", Fault::slow(std::chrono::seconds(20)));
    auto result = fetch_checked(cancelled, HttpMethod::Get, "/api/system");
    ASSERT_FALSE(result);
    ASSERT_TRUE(result.error().is<Http>());
    ASSERT_FALSE(result.error().cause()->causes().empty());
    EXPECT_EQ(result.error().cause()->causes().front(), "request cancelled") << debug_string(result.error());
}

// A text/plain body that parses as a HostSystem is accepted, and keys the record does not know,
// such as extra, are ignored.
TEST_F(Requests, BodyThatDecodesIsTakenWhateverTheType) {
    sim.fault("GET", "/api/system",
              Fault::status_with(200, R"({"name":"x","extra":[1,{"a":null}]})", "text/plain"));
    auto result = fetch<api::HostSystem>(client, HttpMethod::Get, "/api/system");
    ASSERT_TRUE(result) << display_api_error(result.error());
    EXPECT_EQ(result->name, "x");
    // The recorded GET carries the client's key in x-api-key and has no body.
    const auto request = sim.requests().at(0);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.header("x-api-key"), sim.options().api_key);
    EXPECT_TRUE(request.body.empty());
}

// legacy_get prefixes the path with the site's proxy path and reads a meta/data envelope. A 201
// passes the status check, yet a refusal reports Api with 200. The envelope is decoded before rc
// is checked, so an error reply lacking data fails with a missing-field message. One element
// lacking subsystem fails the whole list. "OK" counts as a refusal.
TEST_F(Requests, LegacyEnvelope) {
    const std::string ep = "/proxy/network/api/s/default/stat/health";
    struct Case {
        std::string body;
        std::optional<ApiError> error;
        std::size_t items;
    };
    const Case cases[] = {
        {R"({"meta":{"rc":"error","msg":"api.err.InvalidObject"},"data":[]})",
         Api{200, "api.err.InvalidObject"}, 0},
        {R"({"meta":{"rc":"OK"},"data":[]})", Api{200, "unknown error"}, 0},
        {R"({"meta":{"rc":"ok"},"data":[]})", std::nullopt, 0},
        {R"({"meta":{"rc":"ok"},"data":[{"subsystem":"wan"},{"subsystem":"lan","status":null}]})",
         std::nullopt, 2},
        {R"({"meta":{"rc":"error"}})",
         Other{"Failed to decode the response from " + ep + ": missing field `data` at line 1 column 23"}, 0},
        {R"({"meta":{"rc":"ok"},"data":[{"status":"ok"}]})",
         Other{"Failed to decode the response from " + ep +
               ": missing field `subsystem` at line 1 column 43"},
         0},
    };
    for (const auto& c : cases) {
        sim.clear_faults();
        sim.fault("GET", ep, Fault::status_with(201, c.body));
        auto result = legacy_get<api::HealthSubsystem>(client, "/stat/health");
        if (c.error) {
            ASSERT_FALSE(result) << c.body;
            EXPECT_EQ(result.error(), *c.error) << debug_string(result.error());
        } else {
            ASSERT_TRUE(result) << c.body << ": " << display_api_error(result.error());
            EXPECT_EQ(result->size(), c.items);
        }
    }
}

// Only a present rc other than "ok" is refused. A string msg becomes the Api text; a missing or
// non-string msg, or a non-string rc, gives "unknown error". Replies without rc or meta, or that
// are not objects, pass.
TEST(CommandReply, RefusalInsideA2xxAnswer) {
    const std::pair<const char*, std::optional<ApiError>> cases[] = {
        {R"({"meta":{"rc":"ok"},"data":[]})", std::nullopt},
        {R"({"meta":{"rc":"error","msg":"api.err.UnknownDevice"},"data":[]})",
         Api{200, "api.err.UnknownDevice"}},
        {R"({"meta":{"rc":"error"}})", Api{200, "unknown error"}},
        {R"({"meta":{"rc":5,"msg":7}})", Api{200, "unknown error"}},
        {R"({"meta":{}})", std::nullopt},
        {R"({"data":[]})", std::nullopt},
        {R"([1,2])", std::nullopt},
        {R"(null)", std::nullopt},
    };
    for (const auto& [text, error] : cases) {
        auto result = check_command_reply(nlohmann::json::parse(text));
        if (error) {
            ASSERT_FALSE(result) << text;
            EXPECT_EQ(result.error(), *error);
        } else {
            EXPECT_TRUE(result) << text;
        }
    }
}

}  // namespace
}  // namespace quarn
