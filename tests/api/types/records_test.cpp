/*
 * Checks that one legacy device-list body decodes into three different record types, each reading
 * only the keys it declares and skipping the others, and that the helper functions read their
 * results correctly.
 */
#include "api/types/records.hpp"

#include <gtest/gtest.h>

namespace quarn::api {
namespace {

// One body of the legacy device list serves three records: each takes its own keys.
TEST(Records, OneDeviceListReadThreeWays) {
    const std::string body =
        R"({"meta":{"rc":"ok"},"data":[{"mac":"AA:BB:CC:DD:EE:FF","name":"gw","model":"QGW",)"
        R"("type":"qgw","state":1,"upgradable":true,"port_table":[{"port_idx":1,"poe_power":"2.5"}],)"
        R"("wan1":{"up":true,"latency":-1,"speed":1000},"wan2":null}]})";
    // Each read parses the whole body again; keys such as port_table or wan1 that one record lacks
    // must be skipped, not rejected.
    const auto devices = read_document<LegacyResponse<LegacyDevice>>(body);
    const auto ports = read_document<LegacyResponse<DeviceWithPorts>>(body);
    const auto wan = read_document<LegacyResponse<GatewayWanStatus>>(body);
    ASSERT_TRUE(devices && ports && wan);
    EXPECT_EQ(legacy_device_state_word(devices->data.at(0).state), "ONLINE");
    EXPECT_TRUE(devices->data.at(0).upgradable);
    // poe_power arrives as the text "2.5" and still compares equal to the number 2.5.
    EXPECT_EQ(ports->data.at(0).port_table.at(0).poe_power, 2.5);
    // The MAC is sent in upper case and comes back in lower case.
    EXPECT_EQ(format_mac(*ports->data.at(0).mac), "aa:bb:cc:dd:ee:ff");
    const auto& status = wan->data.at(0);
    EXPECT_TRUE(is_gateway_type(status.type));
    ASSERT_TRUE(status.wan1);
    EXPECT_TRUE(status.wan1->up);
    // A latency of -1 is read as "no reading", not as a negative number.
    EXPECT_EQ(status.wan1->latency, std::nullopt);
    EXPECT_EQ(status.wan1->speed, 1000u);
    // A null wan2 leaves the slot empty, the same as if the key were absent.
    EXPECT_FALSE(status.wan2);
}

}  // namespace
}  // namespace quarn::api
