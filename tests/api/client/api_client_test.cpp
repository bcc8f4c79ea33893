#include "api/client/api_client.hpp"

#include <gtest/gtest.h>

#include "api/client/error_display.hpp"
#include "api/client/url.hpp"
#include "sim/sim.hpp"

namespace quarn {
namespace {

using namespace api_error;

TEST(NormalizeHost, Accepted) {
    const std::pair<std::string, std::string> cases[] = {
        {"192.168.1.1", "https://192.168.1.1"},
        {"192.168.1.1/", "https://192.168.1.1"},
        {"192.168.1.1///", "https://192.168.1.1"},
        {"http://192.168.1.1:8080/", "http://192.168.1.1:8080"},
        {"HTTPS://192.168.1.1", "HTTPS://192.168.1.1"},
        {"https://192.168.1.1/console/", "https://192.168.1.1/console"},
        {"controller.example.com", "https://controller.example.com"},
        {"[fd00::1]:8443", "https://[fd00::1]:8443"},
    };
    for (const auto& [host, base] : cases) {
        auto result = normalize_host(host);
        ASSERT_TRUE(result) << host << ": " << display_api_error(result.error());
        EXPECT_EQ(*result, base);
    }
}

TEST(NormalizeHost, Refused) {
    const std::pair<std::string, std::string> cases[] = {
        {"ftp://192.168.1.1", "Controller host must use http:// or https://"},
        {"https://", "Invalid controller host: empty host"},
        {"HTTP:///", "Invalid controller host: empty host"},
        {"foo://", "Controller host must use http:// or https://"},
        {"://", "Invalid controller host: relative URL without a base"},
        {"192.168.1.1:99999", "Invalid controller host: invalid port number"},
        {"https://foo bar", "Invalid controller host: invalid domain character"},
        {"://192.168.1.1", "Invalid controller host: relative URL without a base"},
        {"https://admin:secret@192.168.1.1",
         "Invalid controller host: user name or password in the URL is not supported"},
        {"https://192.168.1.1/?x=1", "Invalid controller host: a query ('?') is not allowed"},
        {"https://192.168.1.1/#top", "Invalid controller host: a fragment ('#') is not allowed"},
        // Empty ones too, though the URL parser drops them.
        {"http://127.0.0.1:8443#", "Invalid controller host: a fragment ('#') is not allowed"},
        {"http://127.0.0.1:8443/#", "Invalid controller host: a fragment ('#') is not allowed"},
        {"http://127.0.0.1:8443/#/", "Invalid controller host: a fragment ('#') is not allowed"},
        {"http://127.0.0.1:8443/console#", "Invalid controller host: a fragment ('#') is not allowed"},
        {"192.168.1.1#", "Invalid controller host: a fragment ('#') is not allowed"},
        {"http://h:1?", "Invalid controller host: a query ('?') is not allowed"},
        {"http://h:1/?", "Invalid controller host: a query ('?') is not allowed"},
        {"http://h:1/console?/", "Invalid controller host: a query ('?') is not allowed"},
        {"192.168.1.1?", "Invalid controller host: a query ('?') is not allowed"},
        {"http://h:1/?#", "Invalid controller host: a query ('?') is not allowed"},
        {"http://h:1/#?", "Invalid controller host: a fragment ('#') is not allowed"},
    };
    for (const auto& [host, message] : cases) {
        auto result = normalize_host(host);
        ASSERT_FALSE(result) << host;
        EXPECT_EQ(result.error(), ApiError(Other{message})) << host;
        EXPECT_EQ(display_api_error(result.error()).find("secret"), std::string::npos);
    }
}

TEST(NewApiClient, KeyIsCheckedBeforeHost) {
    auto bad_key = new_api_client("ftp://x", "abc\ndef", false);
    ASSERT_FALSE(bad_key);
    EXPECT_EQ(bad_key.error(), ApiError(Other{"failed to parse header value"}));
    for (std::string key : {std::string("a\rb"), std::string("a\0b", 3), std::string("a\x7f")}) {
        EXPECT_FALSE(new_api_client("10.0.0.1", key, false));
    }
    auto bad_host = new_api_client("ftp://x", "key", false);
    ASSERT_FALSE(bad_host);
    EXPECT_EQ(bad_host.error(), ApiError(Other{"Controller host must use http:// or https://"}));
}

TEST(NewApiClient, KeySentByteForByte) {
    sim::Sim sim;
    // (An empty key goes out as "x-api-key:"; the transport's header test checks it on the wire.)
    for (const std::string& key : {std::string("with\ttab"), std::string("Schl\xC3\xBCssel")}) {
        auto client = new_api_client(sim.url(), key, false, default_request_timeout, ProxyEnv{});
        ASSERT_TRUE(client);
        EXPECT_EQ(client->base_url(), sim.url());
        sim.clear_requests();
        auto response = client->send(HttpMethod::Get, system_path);
        ASSERT_TRUE(response) << display_api_error(response.error());
        EXPECT_EQ(response->status, 401);  // not the sim's key
        ASSERT_EQ(sim.requests().size(), 1u);
        EXPECT_EQ(sim.requests()[0].header("x-api-key"), key);
    }
}

TEST(ApiClientSend, UrlHeadersAndBody) {
    sim::Sim sim;
    auto client =
        new_api_client(sim.url() + "/", sim.options().api_key, false, default_request_timeout, ProxyEnv{});
    ASSERT_TRUE(client);
    auto response = client->send(HttpMethod::Post, "/proxy/network/api/s/default/cmd/devmgr",
                                 R"({"cmd":"restart","mac":"0a:5a:20:00:00:01"})");
    ASSERT_TRUE(response) << display_api_error(response.error());
    EXPECT_EQ(response->status, 200);
    const auto requests = sim.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, "/proxy/network/api/s/default/cmd/devmgr");
    EXPECT_EQ(r.header("x-api-key"), sim.options().api_key);
    EXPECT_EQ(r.header("content-type"), "application/json");
    EXPECT_EQ(r.header("accept"), "*/*");
    EXPECT_FALSE(r.header("user-agent"));
    EXPECT_FALSE(r.header("accept-encoding"));
    EXPECT_FALSE(r.header("expect"));
    EXPECT_EQ(r.body, R"({"cmd":"restart","mac":"0a:5a:20:00:00:01"})");
}

TEST(EncodePathSegment, IdsStayOneSegment) {
    EXPECT_EQ(encode_path_segment("5f3a9c2e1b7d4e6f8a0b1c2d"), "5f3a9c2e1b7d4e6f8a0b1c2d");
    EXPECT_EQ(encode_path_segment("88f7af54-98f8_306a~x.y"), "88f7af54-98f8_306a~x.y");
    EXPECT_EQ(encode_path_segment("../admin"), "..%2Fadmin");
    EXPECT_EQ(encode_path_segment(".."), "%2E%2E");
    EXPECT_EQ(encode_path_segment("."), "%2E");
    EXPECT_EQ(encode_path_segment("a b?c#d%e&f"), "a%20b%3Fc%23d%25e%26f");
    EXPECT_EQ(encode_path_segment("caf\xC3\xA9"), "caf%C3%A9");
}

TEST(EncodePathSegment, ReachesTheControllerAsOneSegment) {
    sim::Sim sim;
    auto client =
        new_api_client(sim.url(), sim.options().api_key, false, default_request_timeout, ProxyEnv{});
    ASSERT_TRUE(client);
    const std::string path =
        std::string(protect_integration_prefix) + "/cameras/" + encode_path_segment("x/../../api/system");
    auto response = client->send(HttpMethod::Get, path);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 404);
    EXPECT_EQ(sim.requests().at(0).path, "/proxy/protect/integration/v1/cameras/x%2F..%2F..%2Fapi%2Fsystem");
}

TEST(EncodeUrlText, OnlyUnsafeBytesAfterAuthority) {
    EXPECT_EQ(encode_url_text("https://h\xC3\xBC/a b/\"x\"?q=<1>"),
              "https://h\xC3\xBC/a%20b/%22x%22?q=%3C1%3E");
    EXPECT_EQ(encode_url_text("https://h/%41"), "https://h/%41");
    EXPECT_EQ(encode_url_text("https://h"), "https://h");
}

}  // namespace
}  // namespace quarn
