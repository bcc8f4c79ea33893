#include "api/client/legacy_calls.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "api/client/error_display.hpp"
#include "sim/sim.hpp"

namespace quarn {
namespace {

using namespace api_error;
using sim::Fault;

const std::string legacy = "/proxy/network/api/s/default";

class LegacyCalls : public ::testing::Test {
  protected:
    sim::Sim sim;
    ApiClient client =
        *new_api_client(sim.url(), sim.options().api_key, false, default_request_timeout, ProxyEnv{});
};

TEST_F(LegacyCalls, HealthSysinfoAndPortForwards) {
    auto health = get_health(client);
    ASSERT_TRUE(health) << display_api_error(health.error());
    EXPECT_EQ(health->size(), 5u);
    EXPECT_EQ(health->at(1).subsystem, "wan");
    EXPECT_EQ(health->at(1).wan_ip, "203.0.113.7");
    auto forwards = list_port_forwards(client);
    ASSERT_TRUE(forwards);
    EXPECT_EQ(forwards->size(), 5u);
    EXPECT_EQ(forwards->at(0).dst_port, "8000");

    sim.fault(
        "GET", legacy + "/stat/sysinfo",
        Fault::status_with(200, R"({"meta":{"rc":"ok"},"data":[{"hostname":"a"},{"hostname":"b","x":1}]})"));
    auto sysinfo = get_sysinfo(client);
    ASSERT_TRUE(sysinfo);
    EXPECT_EQ(sysinfo->hostname, "b");
    sim.fault("GET", legacy + "/stat/sysinfo", Fault::status_with(200, R"({"meta":{"rc":"ok"},"data":[]})"));
    EXPECT_EQ(get_sysinfo(client), std::unexpected(ApiError(Other{"No sysinfo returned"})));
    sim.fault("GET", legacy + "/rest/portforward",
              Fault::status_with(200, R"({"meta":{"rc":"error","msg":"api.err.NoPermission"},"data":[]})"));
    EXPECT_EQ(list_port_forwards(client), std::unexpected(ApiError(Api{200, "api.err.NoPermission"})));
}

TEST_F(LegacyCalls, CommandRequestAndAnswers) {
    const nlohmann::json body = {{"cmd", "restart"}, {"mac", "0a:5a:20:00:00:01"}};
    auto reply = legacy_cmd(client, "devmgr", body);
    ASSERT_TRUE(reply) << display_api_error(reply.error());
    const auto request = sim.requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, legacy + "/cmd/devmgr");
    EXPECT_EQ(request.header("content-type"), "application/json");
    EXPECT_EQ(request.header("x-api-key"), sim.options().api_key);
    EXPECT_EQ(request.body, R"({"cmd":"restart","mac":"0a:5a:20:00:00:01"})");

    const std::string cmd = legacy + "/cmd/devmgr";
    struct Case {
        Fault fault;
        ApiError error;
    };
    const Case cases[] = {
        // A refusal inside a 200 answer is never reported as success.
        {Fault::status_with(200, R"({"meta":{"rc":"error","msg":"api.err.UnknownDevice"},"data":[]})"),
         Api{200, "api.err.UnknownDevice"}},
        {Fault::status_with(200, "<html></html>", "text/html"), Unsupported{cmd, NotJson{"text/html"}}},
        {Fault::status_with(404, "gone", "text/plain"), NotFound{"gone"}},
        {Fault::status_with(401, "", "text/plain"), Auth{""}},
        {Fault::status_with(403, "no", "text/plain"), Auth{"no"}},
        {Fault::status_with(500, "boom", "text/plain"), Api{500, "boom"}},
    };
    for (const auto& c : cases) {
        sim.clear_faults();
        sim.fault("POST", cmd, c.fault);
        auto result = legacy_cmd(client, "devmgr", body);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error(), c.error);
    }
    sim.clear_faults();
    sim.fault("POST", cmd, Fault::status_with(200, "[]"));
    EXPECT_TRUE(legacy_cmd(client, "devmgr", body));
}

TEST_F(LegacyCalls, ListsAskTheirEndpoints) {
    struct Case {
        std::function<std::optional<std::size_t>()> call;  // the list's size, none on failure
        std::string target;
    };
    const auto size = [](const auto& result) -> std::optional<std::size_t> {
        if (!result) return std::nullopt;
        return result->size();
    };
    const Case cases[] = {
        {[&] { return size(list_legacy_devices(client)); }, legacy + "/stat/device"},
        {[&] { return size(list_devices_with_ports(client)); }, legacy + "/stat/device"},
        {[&] { return size(list_wan_devices(client)); }, legacy + "/stat/device"},
        {[&] { return size(network_configs(client)); }, legacy + "/rest/networkconf"},
    };
    for (const auto& c : cases) {
        sim.clear_requests();
        const auto listed = c.call();
        ASSERT_TRUE(listed) << c.target;
        EXPECT_GT(*listed, 0u) << c.target;
        ASSERT_EQ(sim.requests().size(), 1u);
        EXPECT_EQ(sim.requests()[0].method, "GET");
        EXPECT_EQ(sim.requests()[0].target, c.target);
    }
    sim.clear_requests();
    auto host = get_host_system(client);
    ASSERT_TRUE(host) << display_api_error(host.error());
    EXPECT_EQ(sim.requests().at(0).target, "/api/system");
}

TEST_F(LegacyCalls, LenientCommandKeepsTheStatus) {
    const nlohmann::json body = {{"cmd", "restart"}, {"mac", "0a:5a:20:00:00:01"}};
    const std::string cmd = legacy + "/cmd/devmgr";
    struct Case {
        Fault fault;
        std::optional<FailedRequest> failure;
    };
    const Case cases[] = {
        {Fault::status_with(200, R"({"meta":{"rc":"ok"},"data":[]})"), std::nullopt},
        {Fault::status_with(200, "<html></html>", "text/html"), std::nullopt},
        {Fault::status_with(200, R"({"meta":{"rc":"error","msg":"api.err.UnknownDevice"},"data":[]})"),
         FailedRequest{Api{200, "api.err.UnknownDevice"}, std::nullopt}},
        {Fault::status_with(401, "", "text/plain"), FailedRequest{Auth{""}, 401}},
        {Fault::status_with(500, "boom", "text/plain"), FailedRequest{Api{500, "boom"}, 500}},
    };
    for (const auto& c : cases) {
        sim.clear_faults();
        sim.clear_requests();
        sim.fault("POST", cmd, c.fault);
        auto result = legacy_cmd_lenient(client, device_manager, body);
        if (c.failure) {
            ASSERT_FALSE(result);
            EXPECT_EQ(result.error(), *c.failure) << debug_string(result.error().error);
        } else {
            EXPECT_TRUE(result);
        }
        ASSERT_EQ(sim.requests().size(), 1u);
        EXPECT_EQ(sim.requests()[0].target, cmd);
        EXPECT_EQ(sim.requests()[0].body, R"({"cmd":"restart","mac":"0a:5a:20:00:00:01"})");
    }
}

TEST_F(LegacyCalls, DeviceByMac) {
    auto device = get_device_by_mac(client, "0A-5A-20-00-00-01");
    ASSERT_TRUE(device) << display_api_error(device.error());
    EXPECT_EQ(device->mac, "0a:5a:20:00:00:01");
    EXPECT_FALSE(device->port_table.empty());
    EXPECT_EQ(device->port_table[0].port_idx, 1u);

    auto missing = get_device_by_mac(client, "AA-BB-CC-DD-EE-FF");
    ASSERT_FALSE(missing);
    EXPECT_EQ(display_api_error(missing.error()), "Not found: Device with MAC AA-BB-CC-DD-EE-FF");

    sim.fault(
        "GET", legacy + "/stat/device",
        Fault::status_with(
            200, R"({"meta":{"rc":"ok"},"data":[{"name":"none"},)"
                 R"({"mac":"aa:bb:cc:dd:ee:ff","name":"first"},{"mac":"AABBCCDDEEFF","name":"second"}]})"));
    auto first = get_device_by_mac(client, "aabb.ccdd.eeff");
    EXPECT_FALSE(first);
    auto twin = get_device_by_mac(client, "AA:BB:CC:DD:EE:FF");
    ASSERT_TRUE(twin);
    EXPECT_EQ(twin->name, "first");
}

}  // namespace
}  // namespace quarn
