#include "api/client/paging.hpp"

#include <gtest/gtest.h>

#include "api/client/error_display.hpp"
#include "sim/sim.hpp"

namespace quarn {
namespace {

using namespace api_error;
using sim::Fault;
using sim::Json;

ApiClient client_of(const sim::Sim& sim) {
    return *new_api_client(sim.url(), sim.options().api_key, false, default_request_timeout, ProxyEnv{});
}

std::vector<std::string> targets(const sim::Sim& sim) {
    std::vector<std::string> out;
    for (const auto& r : sim.requests()) out.push_back(r.target);
    return out;
}

// A page of n generated devices with the given totalCount.
std::string page(std::size_t n, std::size_t total) {
    Json data = Json::array();
    for (std::size_t i = 0; i < n; ++i)
        data.push_back({{"macAddress", sim::device_mac(i)}, {"extra", nullptr}});
    return Json{{"offset", 0}, {"limit", 200}, {"count", n}, {"totalCount", total}, {"data", data}}.dump();
}

TEST(SiteId, FetchedOnceAndCached) {
    sim::Sim sim;
    auto client = client_of(sim);
    auto first = site_id(client);
    ASSERT_TRUE(first) << display_api_error(first.error());
    EXPECT_EQ(*first, "88f7af54-98f8-306a-a1c7-c9349722b1f6");
    EXPECT_EQ(site_id(client), first);
    EXPECT_EQ(targets(sim), std::vector<std::string>{"/proxy/network/integration/v1/sites"});
}

TEST(SiteId, NoSitesIsNotCached) {
    sim::Sim sim;
    sim.fault("GET", "/proxy/network/integration/v1/sites",
              Fault::status_with(200, R"({"offset":0,"limit":25,"count":0,"totalCount":0,"data":[]})"));
    auto client = client_of(sim);
    const ApiError none = Other{"No sites found. Check that the API key has site access"};
    EXPECT_EQ(site_id(client), std::unexpected(none));
    EXPECT_EQ(list_devices(client), std::unexpected(none));
    EXPECT_FALSE(client.cached_site_id);
    EXPECT_EQ(sim.requests().size(), 2u);  // asked again, and no page was requested
}

TEST(Paging, RealListsInPagesOf200) {
    sim::SimOptions options;
    options.sizes.clients = 450;
    options.sizes.devices = 400;
    sim::Sim sim(options);
    auto client = client_of(sim);
    auto clients = list_clients(client);
    ASSERT_TRUE(clients) << display_api_error(clients.error());
    ASSERT_EQ(clients->size(), 450u);
    EXPECT_EQ(clients->at(449).mac_address, sim::client_mac(449));
    const std::string base = "/proxy/network/integration/v1/sites/88f7af54-98f8-306a-a1c7-c9349722b1f6";
    EXPECT_EQ(targets(sim),
              (std::vector<std::string>{
                  "/proxy/network/integration/v1/sites", base + "/clients?offset=0&limit=200",
                  base + "/clients?offset=200&limit=200", base + "/clients?offset=400&limit=200"}));
    sim.clear_requests();
    auto devices = list_devices(client);  // two full pages: no third, empty request
    ASSERT_TRUE(devices);
    EXPECT_EQ(devices->size(), 400u);
    EXPECT_EQ(targets(sim), (std::vector<std::string>{base + "/devices?offset=0&limit=200",
                                                      base + "/devices?offset=200&limit=200"}));
    auto networks = list_networks(client);
    ASSERT_TRUE(networks);
    EXPECT_EQ(networks->size(), 4u);
}

TEST(Paging, StopsOnTotalOrShortPage) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::size_t, std::size_t>> pages;  // items, totalCount
        std::size_t items;
    };
    const Case cases[] = {
        {"empty", {{0, 0}}, 0},
        {"total above the real count", {{200, 1000}, {200, 1000}, {0, 1000}}, 400},
        {"more than total on one page", {{200, 5}}, 200},
        {"short page before total", {{200, 900}, {17, 900}}, 217},
        {"oversized page moves by its length", {{250, 300}, {50, 300}}, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Sim sim;
        auto client = client_of(sim);
        client.cached_site_id = "s";
        const std::string path = "/proxy/network/integration/v1/sites/s/devices";
        std::size_t offset = 0;
        std::vector<std::string> expected;
        for (const auto& [n, total] : c.pages) {
            const std::string target = path + "?offset=" + std::to_string(offset) + "&limit=200";
            sim.fault("GET", target, Fault::status_with(200, page(n, total)));
            expected.push_back(target);
            offset += n;
        }
        auto devices = list_devices(client);
        ASSERT_TRUE(devices) << display_api_error(devices.error());
        EXPECT_EQ(devices->size(), c.items);
        EXPECT_EQ(targets(sim), expected);
    }
}

ApiClient client_of(const sim::Sim& sim, std::size_t body_limit) {
    HttpClientConfig config;
    config.default_headers = {{std::string(api_key_header), sim.options().api_key}};
    config.proxy_env = ProxyEnv{};
    config.body_limit = body_limit;
    return ApiClient(sim.url(), *HttpClient::build(config));
}

TEST(Paging, ListsShareOneLimit) {
    // A controller that answers every page full and claims there is ever more.
    const std::string endless_page = page(200, std::size_t{1} << 60);
    const std::size_t held = endless_page.size() + 200 * sizeof(api::Device);  // one page's share
    struct Case {
        const char* name;
        std::size_t limit;
        std::size_t requests;  // pages asked for before the list failed
    };
    const Case cases[] = {
        {"five pages fill the limit: the sixth is refused at its header", 5 * held, 6},
        {"one byte short of five pages", 5 * held - 1, 5},
        {"the sixth body fits what is left but its items do not", 5 * held + endless_page.size(), 6},
        {"a limit below one page", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Sim sim;
        const std::string path = "/proxy/network/integration/v1/sites/s/devices";
        sim.fault("GET", path, Fault::status_with(200, endless_page));
        auto client = client_of(sim, c.limit);
        client.cached_site_id = "s";
        auto devices = list_devices(client);
        ASSERT_FALSE(devices);
        const auto requests = sim.requests();
        ASSERT_EQ(requests.size(), c.requests);
        const std::string last =
            sim.url() + path + "?offset=" + std::to_string(200 * (c.requests - 1)) + "&limit=200";
        EXPECT_EQ(devices.error(), from_http_error(TransportError::too_large(c.limit, last)));
    }
}

TEST(Paging, AListWithinTheLimitIsWhole) {
    sim::SimOptions options;
    options.sizes.devices = 450;
    sim::Sim sim(options);
    auto measuring = client_of(sim);
    auto all = list_devices(measuring);
    ASSERT_TRUE(all);
    std::size_t bodies = 0;
    for (const auto& request : sim.requests()) {
        if (request.path.ends_with("/devices")) {
            auto response = measuring.send(HttpMethod::Get, request.target);
            ASSERT_TRUE(response);
            bodies += response->body.size();
        }
    }
    // Exactly the room the three pages take: the list passes; one byte less and it fails.
    const std::size_t exact = bodies + 450 * sizeof(api::Device);
    auto fits = client_of(sim, exact);
    fits.cached_site_id = measuring.cached_site_id;
    auto devices = list_devices(fits);
    ASSERT_TRUE(devices) << display_api_error(devices.error());
    EXPECT_EQ(devices->size(), 450u);
    auto short_by_one = client_of(sim, exact - 1);
    short_by_one.cached_site_id = measuring.cached_site_id;
    auto refused = list_devices(short_by_one);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().cause()->failure(), TransportFailure::TooLarge);
}

TEST(Paging, FailureOnAnyPageFailsTheList) {
    sim::Sim sim;
    auto client = client_of(sim);
    client.cached_site_id = "a b/c";
    const std::string path = "/proxy/network/integration/v1/sites/a%20b%2Fc/devices";
    sim.fault("GET", path + "?offset=0&limit=200", Fault::status_with(200, page(200, 300)));
    sim.fault("GET", path + "?offset=200&limit=200", Fault::status_with(200, R"({"data":[]})"));
    auto devices = list_devices(client);
    ASSERT_FALSE(devices);
    EXPECT_EQ(devices.error(),
              ApiError(Other{"Failed to decode the response from " + path +
                             "?offset=200&limit=200: missing field `totalCount` at line 1 column 11"}));
}

}  // namespace
}  // namespace quarn
