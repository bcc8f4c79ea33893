/*
 * Tests the simulated controller over HTTP. The SimEndpoints fixture starts a default Sim and an
 * ApiClient bound to its url and key. Each test sends requests and checks statuses, JSON envelopes
 * and paging, or reads the generated data through with_fixtures to see state that a command
 * changed. Other tests build their own Sim from options (scaled sizes, Protect off, a long
 * keep-alive), and the raw-socket test checks that the request log marks bytes that are no HTTP
 * request as malformed.
 */
#include "sim/sim.hpp"

#include <gtest/gtest.h>
#include <chrono>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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
    // Uses EXPECT rather than ASSERT so one bad path does not end the test. It returns a null Json
    // when there is no response, and still parses the body when the status differs.
    Json get_json(const std::string& path, int expected_status = 200) {
        auto response = client.send(HttpMethod::Get, path);
        EXPECT_TRUE(response) << path;
        if (!response) return nullptr;
        EXPECT_EQ(response->status, expected_status) << path;
        return Json::parse(response->body);
    }

    sim::Sim sim;
    // Members are built in declaration order, so sim already exists when its url and key are read
    // here.
    ApiClient client =
        *new_api_client(sim.url(), sim.options().api_key, false, default_request_timeout, ProxyEnv{});
};

TEST_F(SimEndpoints, LegacyEnvelopes) {
    // Every legacy path must answer meta.rc "ok" with non-empty data.
    for (const char* path : {"/stat/sta", "/stat/device", "/stat/health", "/stat/sysinfo",
                             "/rest/portforward", "/rest/networkconf", "/rest/alarm", "/stat/event"}) {
        const Json body = get_json(std::string(legacy_api_prefix) + path);
        EXPECT_EQ(body["meta"]["rc"], "ok") << path;
        EXPECT_FALSE(body["data"].empty()) << path;
    }
    // _limit=7 caps the event list at 7 entries.
    EXPECT_EQ(get_json(std::string(legacy_api_prefix) + "/stat/event?_limit=7")["data"].size(), 7u);
    // A site name other than the sim's own answers 400 with api.err.NoSiteContext.
    EXPECT_EQ(get_json("/proxy/network/api/s/other/stat/sta", 400)["meta"]["msg"], "api.err.NoSiteContext");
}

TEST_F(SimEndpoints, IntegrationPages) {
    const Json sites = get_json(std::string(integration_api_prefix) + "/sites");
    const std::string site = sites["data"][0]["id"];
    const std::string clients = std::string(integration_api_prefix) + "/sites/" + site + "/clients";
    // The default sim has 40 clients, so limit=200 returns all 40. Then offset=30 with limit=25
    // leaves only 40 - 30 = 10, starting at client_mac(30).
    const Json first = get_json(clients + "?offset=0&limit=200");
    EXPECT_EQ(first["totalCount"], 40);
    EXPECT_EQ(first["data"].size(), 40u);
    const Json tail = get_json(clients + "?offset=30&limit=25");
    EXPECT_EQ(tail["data"].size(), 10u);
    EXPECT_EQ(tail["data"][0]["macAddress"], sim::client_mac(30));
    // An unknown site id answers 404.
    get_json(std::string(integration_api_prefix) + "/sites/nope/devices", 404);
}

TEST_F(SimEndpoints, ScaledFixturesPage) {
    sim::SimOptions options;
    options.sizes.clients = 10'000;
    options.sizes.devices = 2'000;
    // A second Sim, separate from the fixture's. Its clients and stations both follow
    // sizes.clients, and legacy_devices follows sizes.devices.
    sim::Sim big(options);
    big.with_fixtures([](sim::Fixtures& f) {
        EXPECT_EQ(f.clients.size(), 10'000u);
        EXPECT_EQ(f.stations.size(), 10'000u);
        EXPECT_EQ(f.legacy_devices.size(), 2'000u);
    });
}

TEST_F(SimEndpoints, CommandsChangeState) {
    const std::string mac = sim::client_mac(0);
    // Blocks the first client by MAC; the check then relies on stations[0] being the station with
    // client_mac(0).
    auto r = client.send(HttpMethod::Post, std::string(legacy_api_prefix) + "/cmd/stamgr",
                         R"({"cmd":"block-sta","mac":")" + mac + "\"}");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    sim.with_fixtures([&](sim::Fixtures& f) { EXPECT_EQ(f.stations[0]["blocked"], true); });
    // A restart for a MAC that no device has answers 400.
    auto unknown = client.send(HttpMethod::Post, std::string(legacy_api_prefix) + "/cmd/devmgr",
                               R"({"cmd":"restart","mac":"00:00:00:00:00:00"})");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 400);
}

TEST_F(SimEndpoints, ProtectLoginAndSession) {
    // The key-authenticated Protect prefix lists 4 cameras, and a camera's rtsps-stream has a null
    // "medium".
    const Json cameras = get_json(std::string(protect_integration_prefix) + "/cameras");
    ASSERT_EQ(cameras.size(), 4u);
    const std::string id = cameras[0]["id"];
    EXPECT_EQ(
        get_json(std::string(protect_integration_prefix) + "/cameras/" + id + "/rtsps-stream")["medium"],
        nullptr);

    // The direct API wants the session, not the key.
    get_json(std::string(protect_api_prefix) + "/cameras", 401);
    // A plain HttpClient sends no API key, so it has to log in with the sim's credentials to get a
    // session.
    auto http = HttpClient::build({});
    HttpRequest login{HttpMethod::Post,
                      sim.url() + "/api/auth/login",
                      {{"content-type", "application/json"}},
                      R"({"password":"sim-password","username":"admin"})",
                      nullptr};
    auto answer = http->send(login);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    // Compares only the first 6 + token-length characters, "TOKEN=" being 6, because cookie
    // attributes may follow the value.
    EXPECT_EQ(answer->header("set-cookie").value_or("").substr(0, 6 + sim.token().size()),
              "TOKEN=" + sim.token());
    EXPECT_EQ(answer->header("x-csrf-token"), sim.csrf_token());
    // The session cookie together with the CSRF header opens the direct API that refused the key
    // above.
    HttpRequest full{HttpMethod::Get,
                     sim.url() + "/proxy/protect/api/cameras",
                     {{"cookie", "TOKEN=" + sim.token()}, {"x-csrf-token", sim.csrf_token()}},
                     std::nullopt,
                     nullptr};
    auto cameras_full = http->send(full);
    ASSERT_TRUE(cameras_full);
    EXPECT_EQ(cameras_full->status, 200);
    EXPECT_EQ(Json::parse(cameras_full->body).size(), 4u);
}

// With Protect off, the Protect path answers 200 with an HTML page instead of JSON.
TEST(SimWithoutProtect, AnswersWithTheConsolePage) {
    sim::SimOptions options;
    options.protect = false;
    sim::Sim sim(options);
    auto client =
        new_api_client(sim.url(), sim.options().api_key, false, default_request_timeout, ProxyEnv{});
    auto response = client->send(HttpMethod::Get, std::string(protect_integration_prefix) + "/cameras");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->header("content-type"), "text/html; charset=utf-8");
}

// Waits until the sim has logged `count` entries; the server logs an answer after writing it.
bool wait_for_log(const sim::Sim& sim, std::size_t count) {
    // Polls every 2 ms and gives up after 5 seconds; requests().size() is the number of logged
    // entries.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (sim.requests().size() < count) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Sends pieces of raw bytes on one connection, each after the sim has logged the one before:
// the server reads every request through a fresh buffer, so bytes arriving together with the
// previous request would be dropped. Every piece here draws one answer and one log entry.
void send_raw(const sim::Sim& sim, const std::vector<std::string>& pieces) {
    // A raw loopback socket sends the bytes exactly as given, with no HTTP framing added.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(sim.port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string& bytes = pieces[i];
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        // Each piece adds one entry, so piece i is answered once i + 1 entries are logged.
        EXPECT_TRUE(wait_for_log(sim, i + 1)) << "no answer to piece " << i;
    }
    ::close(fd);
}

// A lone request with Connection: close logs one good entry. Text or JSON sent in place of a
// request, whether after valid requests or on its own, logs as malformed.
TEST(SimLog, BytesThatAreNoRequestAreLoggedAsMalformed) {
    struct Case {
        std::vector<std::string> pieces;
        std::vector<bool> malformed;  // of each logged entry, in order
    };
    const std::string request = "GET /api/system HTTP/1.1\r\nHost: x\r\n\r\n";
    const Case cases[] = {
        {{"GET /api/system HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"}, {false}},
        {{request, "40 clients\n"}, {false, true}},
        {{request, request, "{\"error\":{\"kind\":\"general_error\"}}\n"}, {false, false, true}},
        {{"{\"error\":{\"kind\":\"general_error\"}}\n"}, {true}},
    };
    for (const auto& c : cases) {
        // A loaded machine may pause this thread between pieces for longer than the default.
        sim::Sim sim(sim::SimOptions{.keep_alive_seconds = 60});
        send_raw(sim, c.pieces);
        std::vector<bool> seen;
        // Collects the malformed flags in log order to compare with the expected list.
        for (const auto& logged : sim.requests()) seen.push_back(logged.malformed);
        EXPECT_EQ(seen, c.malformed) << c.pieces.back();
    }
}

}  // namespace
}  // namespace quarn
