/*
 * Checks merged_client_json, which turns a Client and an optional LegacyClient into one JSON row
 * with thirteen fixed keys. The Client supplies the name, the mac, the type and connected_at. The
 * name has the address ending stripped, falls back to hostname and then to "-". The legacy record
 * alone supplies ip, signal, uptime, the byte counters, ssid, network, vlan and blocked, and these
 * are null without it. Integer fields keep their signedness as JSON number kinds.
 */
#include "api/types/merged_client.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace quarn::api {
namespace {

using nlohmann::json;

TEST(MergedClientJson, IntegrationOnlyClient) {
    // The Client's own ip_address is set, yet the row's ip stays null, since only the legacy
    // record fills it.
    const MergedClient m{Client{.mac_address = "AA:BB:CC:DD:EE:FF",
                                .ip_address = "10.0.0.5",
                                .name = "Laptop ee:ff",
                                .client_type = "WIRED",
                                .connected_at = "2026-12-16T09:00:00Z"},
                         std::nullopt};
    const json expected = {
        {"name", "Laptop"},
        {"mac", "aa:bb:cc:dd:ee:ff"},
        {"ip", nullptr},
        {"type", "WIRED"},
        {"ssid", nullptr},
        {"signal", nullptr},
        {"uptime", nullptr},
        {"network", nullptr},
        {"vlan", nullptr},
        {"tx_bytes", nullptr},
        {"rx_bytes", nullptr},
        {"blocked", nullptr},
        {"connected_at", "2026-12-16T09:00:00Z"},
    };
    EXPECT_EQ(merged_client_json(m), expected);
}

TEST(MergedClientJson, LegacyValuesAndFallbacks) {
    // An address of six hex digits cannot be split into six pairs, so the row carries its
    // normalised text. tx_bytes at the u64 maximum and vlan 70000 pass through unchanged.
    const MergedClient m{Client{.mac_address = "AA:BB:CC", .hostname = "host"},
                         LegacyClient{.id = "x",
                                      .ip = "10.0.0.9",
                                      .uptime = 0,
                                      .tx_bytes = 18446744073709551615u,
                                      .rx_bytes = 2,
                                      .signal = -67,
                                      .essid = "Home",
                                      .network = "LAN",
                                      .vlan = 70000}};
    const json row = merged_client_json(m);
    EXPECT_EQ(row.size(), 13u);
    EXPECT_EQ(row["name"], "host");
    EXPECT_EQ(row["mac"], "aabbcc");  // normalised, not as sent
    EXPECT_EQ(row["ip"], "10.0.0.9");
    EXPECT_EQ(row["type"], nullptr);
    EXPECT_EQ(row["signal"], -67);
    EXPECT_TRUE(row["signal"].is_number_integer());
    EXPECT_EQ(row["uptime"], 0u);
    EXPECT_EQ(row["tx_bytes"], 18446744073709551615u);
    EXPECT_TRUE(row["tx_bytes"].is_number_unsigned());
    EXPECT_EQ(row["vlan"], 70000u);
    EXPECT_EQ(row["blocked"], false);  // omitted by the controller
    EXPECT_EQ(row["ssid"], "Home");
    EXPECT_EQ(row["network"], "LAN");
    EXPECT_EQ(row["connected_at"], nullptr);
}

TEST(MergedClientJson, NameAndMacEdges) {
    struct Case {
        Client client;
        json name;
        json mac;
    };
    // An absent name falls back to "-", but an empty one is kept without trying the hostname.
    // Likewise, an absent address gives null and an empty one gives an empty string, and an
    // address that cannot be split into pairs is shown lower-cased.
    const Case cases[] = {
        {Client{}, "-", nullptr},
        {Client{.name = "", .hostname = "h"}, "", nullptr},
        {Client{.mac_address = "aa-bb-cc-dd-ee-ff", .name = "Cam eeff"}, "Cam", "aa:bb:cc:dd:ee:ff"},
        {Client{.mac_address = "", .name = "x"}, "x", ""},
        {Client{.mac_address = "AABB.CCDD.EEFF", .name = "x"}, "x", "aabb.ccdd.eeff"},
    };
    for (const auto& c : cases) {
        const json row = merged_client_json(MergedClient{c.client, std::nullopt});
        EXPECT_EQ(row["name"], c.name);
        EXPECT_EQ(row["mac"], c.mac);
    }
}

}  // namespace
}  // namespace quarn::api
