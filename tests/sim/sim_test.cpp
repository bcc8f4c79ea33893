#include "sim/sim.hpp"

#include <gtest/gtest.h>

#include "api/client/api_client.hpp"
#include "api/client/error_display.hpp"

namespace quarn {
namespace {

using sim::Json;

struct Get {
    std::string path;
    int status;
};

class SimEndpoints : public ::testing::Test {
protected:
    Json get_json(const std::string& path, int expected_status = 200) {
        auto response = client.send(HttpMethod::Get, path);
        EXPECT_TRUE(response) << path;
        if (!response) return nullptr;
        EXPECT_EQ(response->status, expected_status) << path;
        return Json::parse(response->body);
    }

    sim::Sim sim;
    ApiClient client = *new_api_client(sim.url(), sim.options().api_key, false, default_request_timeout, ProxyEnv{});
};

TEST_F(SimEndpoints, LegacyEnvelopes) {
    for (const char* path : {"/stat/sta", "/stat/device", "/stat/health", "/stat/sysinfo", "/rest/portforward",
                             "/rest/networkconf", "/rest/alarm", "/stat/event"}) {
        const Json body = get_json(std::string(legacy_api_prefix) + path);
        EXPECT_EQ(body["meta"]["rc"], "ok") << path;
        EXPECT_FALSE(body["data"].empty()) << path;
    }
    EXPECT_EQ(get_json(std::string(legacy_api_prefix) + "/stat/event?_limit=7")["data"].size(), 7u);
    EXPECT_EQ(get_json("/proxy/network/api/s/other/stat/sta", 400)["meta"]["msg"], "api.err.NoSiteContext");
}

TEST_F(SimEndpoints, IntegrationPages) {
    const Json sites = get_json(std::string(integration_api_prefix) + "/sites");
    const std::string site = sites["data"][0]["id"];
    const std::string clients = std::string(integration_api_prefix) + "/sites/" + site + "/clients";
    const Json first = get_json(clients + "?offset=0&limit=200");
    EXPECT_EQ(first["totalCount"], 40);
    EXPECT_EQ(first["data"].size(), 40u);
    const Json tail = get_json(clients + "?offset=30&limit=25");
    EXPECT_EQ(tail["data"].size(), 10u);
    EXPECT_EQ(tail["data"][0]["macAddress"], sim::client_mac(30));
    get_json(std::string(integration_api_prefix) + "/sites/nope/devices", 404);
}

TEST_F(SimEndpoints, ScaledFixturesPage) {
    sim::SimOptions options;
    options.sizes.clients = 10'000;
    options.sizes.devices = 2'000;
    sim::Sim big(options);
    big.with_fixtures([](sim::Fixtures& f) {
        EXPECT_EQ(f.clients.size(), 10'000u);
        EXPECT_EQ(f.stations.size(), 10'000u);
        EXPECT_EQ(f.legacy_devices.size(), 2'000u);
    });
}

TEST_F(SimEndpoints, CommandsChangeState) {
    const std::string mac = sim::client_mac(0);
    auto r = client.send(HttpMethod::Post, std::string(legacy_api_prefix) + "/cmd/stamgr",
                         R"({"cmd":"block-sta","mac":")" + mac + "\"}");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    sim.with_fixtures([&](sim::Fixtures& f) { EXPECT_EQ(f.stations[0]["blocked"], true); });
    auto unknown = client.send(HttpMethod::Post, std::string(legacy_api_prefix) + "/cmd/devmgr",
                               R"({"cmd":"restart","mac":"00:00:00:00:00:00"})");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 400);
}

TEST_F(SimEndpoints, ProtectLoginAndSession) {
    const Json cameras = get_json(std::string(protect_integration_prefix) + "/cameras");
    ASSERT_EQ(cameras.size(), 4u);
    const std::string id = cameras[0]["id"];
    EXPECT_EQ(get_json(std::string(protect_integration_prefix) + "/cameras/" + id + "/rtsps-stream")["medium"],
              nullptr);

    // The direct API wants the session, not the key.
    get_json(std::string(protect_api_prefix) + "/cameras", 401);
    auto http = HttpClient::build({});
    HttpRequest login{HttpMethod::Post, sim.url() + "/api/auth/login", {{"content-type", "application/json"}},
                      R"({"password":"sim-password","username":"admin"})", nullptr};
    auto answer = http->send(login);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->header("set-cookie").value_or("").substr(0, 6 + sim.token().size()), "TOKEN=" + sim.token());
    EXPECT_EQ(answer->header("x-csrf-token"), sim.csrf_token());
    HttpRequest full{HttpMethod::Get, sim.url() + "/proxy/protect/api/cameras",
                     {{"cookie", "TOKEN=" + sim.token()}, {"x-csrf-token", sim.csrf_token()}}, std::nullopt, nullptr};
    auto cameras_full = http->send(full);
    ASSERT_TRUE(cameras_full);
    EXPECT_EQ(cameras_full->status, 200);
    EXPECT_EQ(Json::parse(cameras_full->body).size(), 4u);
}

TEST(SimWithoutProtect, AnswersWithTheConsolePage) {
    sim::SimOptions options;
    options.protect = false;
    sim::Sim sim(options);
    auto client = new_api_client(sim.url(), sim.options().api_key, false, default_request_timeout, ProxyEnv{});
    auto response = client->send(HttpMethod::Get, std::string(protect_integration_prefix) + "/cameras");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->header("content-type"), "text/html; charset=utf-8");
}

}  // namespace
}  // namespace quarn
