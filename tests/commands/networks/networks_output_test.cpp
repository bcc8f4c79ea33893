/*
 * Tests network output: JSON rows and a fixed-width table from network records, lookup of a legacy
 * network configuration by identifier, and that configuration's detail view as JSON and as text.
 * Two fixtures, one per record type, are parsed with records_from_json and shared across tests.
 * Absent values are pinned to null in JSON and "-" in text. Controller-supplied text reaching the
 * terminal must contain no escape byte.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "commands/networks/networks_output.hpp"
#include "support/records_from_json.hpp"

namespace quarn::commands {
namespace {

using testing::records_from_json;

// The third record has only enabled, so name and vlanId are absent. The first record's id is not a
// row key.
const char* const integration_networks = R"([
  {"name": "Default", "enabled": true, "vlanId": 1, "default": true, "id": "n1"},
  {"name": "Gäste WLAN", "enabled": false, "vlanId": 20},
  {"enabled": true}
])";

TEST(NetworkRows, KeysAndNulls) {
    const auto networks = records_from_json<api::Network>(integration_networks);
    // A missing default flag becomes false, while a missing name and vlan_id become null.
    EXPECT_EQ(network_rows(networks).dump(),
              R"([{"default":true,"enabled":true,"name":"Default","vlan_id":1},)"
              R"({"default":false,"enabled":false,"name":"Gäste WLAN","vlan_id":20},)"
              R"({"default":false,"enabled":true,"name":null,"vlan_id":null}])");
    EXPECT_EQ(network_rows({}).dump(), "[]");
}

TEST(NetworksTable, PlainAndColoured) {
    const auto networks = records_from_json<api::Network>(integration_networks);
    const std::string header = "Name                           VLAN     Enabled    Default";
    // Missing name and VLAN show as "-" and booleans as yes/no. The non-ASCII name ends in the
    // same column as the others, so padding counts characters, not bytes.
    EXPECT_EQ(networks_table_text(networks, false),
              header + "\n" + std::string(58, '-') +
                  "\n Default                       1        yes        yes"
                  "\n Gäste WLAN                    20       no         no"
                  "\n -                             -        yes        no");
    // The name is widened to 29 columns inside the bold codes.
    const std::string coloured = networks_table_text(std::span(networks).first(1), true);
    EXPECT_EQ(coloured, "\x1b[1m" + header + "\x1b[0m\n\x1b[2m" + std::string(58, '-') +
                            "\x1b[0m\n \x1b[1mDefault                      \x1b[0m 1        yes        yes");
}

// The first config has an empty first DNS server, a second one, and an x_passphrase that the
// detail JSON leaves out. The other two carry little beyond an _id.
const char* const configs = R"([
  {"_id": "aaa1", "name": "LAN", "purpose": "corporate", "vlan": 10, "ip_subnet": "10.0.10.1/24",
   "enabled": true, "dhcpd_enabled": true, "dhcpd_dns_enabled": true, "dhcpd_dns_1": "", "dhcpd_dns_2": "1.1.1.1",
   "mdns_enabled": true, "lte_lan_enabled": false, "x_passphrase": "secret"},
  {"_id": "web", "name": "Ünïcode"},
  {"_id": "lan"}
])";

// Ids match exactly, so AAA1 fails. Names ignore only ASCII case, so "ünïcode" misses. "lan"
// returns the first config, matched by name, before the third, whose id is "lan". Trailing spaces
// and the empty string find nothing.
TEST(FindNetwork, ByIdExactlyOrByNameIgnoringAsciiCaseFirstWins) {
    const auto networks = records_from_json<api::LegacyNetwork>(configs);
    struct Case {
        const char* identifier;
        const char* found_id;  // nullptr: none
    };
    for (const Case& c : {Case{"aaa1", "aaa1"}, Case{"AAA1", nullptr}, Case{"lan", "aaa1"},
                          Case{"LaN", "aaa1"}, Case{"web", "web"}, Case{"ünïcode", nullptr},
                          Case{"Ünïcode", "web"}, Case{"LAN ", nullptr}, Case{"", nullptr}}) {
        SCOPED_TRACE(c.identifier);
        const auto found = find_network(networks, c.identifier);
        if (c.found_id == nullptr) {
            EXPECT_FALSE(found);
        } else {
            ASSERT_TRUE(found);
            EXPECT_EQ(found->id, c.found_id);
        }
    }
}

TEST(NetworkDetail, JsonAndTextOfAFullAndAnEmptyConfiguration) {
    const auto networks = records_from_json<api::LegacyNetwork>(configs);
    // The empty first server is dropped from dns_servers. dns_custom and cellular_backup_enabled
    // come from the dhcpd_dns and lte_lan flags, and vlan and ip_subnet are renamed vlan_id and
    // subnet.
    const auto full = network_detail_json(networks[0]);
    EXPECT_EQ(
        full.dump(),
        R"({"cellular_backup_enabled":false,"dhcp_enabled":true,"dns_custom":true,"dns_servers":["1.1.1.1"],)"
        R"("enabled":true,"id":"aaa1","mdns_enabled":true,"name":"LAN","purpose":"corporate",)"
        R"("subnet":"10.0.10.1/24","vlan_id":10})");
    // The text is built from the JSON: the name heads it, unstyled here, and each line indents a
    // label padded to 19 columns.
    EXPECT_EQ(network_detail_text(full, false),
              "LAN\n"
              "  ID                 aaa1\n"
              "  Purpose            corporate\n"
              "  VLAN               10\n"
              "  Subnet             10.0.10.1/24\n"
              "  DHCP               true\n"
              "  DNS                1.1.1.1\n"
              "  mDNS               true\n"
              "  Cellular backup    false");

    // Missing flags become false, except cellular_backup_enabled, which stays null. dns_servers is
    // an empty list.
    const auto bare = network_detail_json(networks[2]);
    EXPECT_EQ(
        bare.dump(),
        R"({"cellular_backup_enabled":null,"dhcp_enabled":false,"dns_custom":false,"dns_servers":[],)"
        R"("enabled":false,"id":"lan","mdns_enabled":false,"name":null,"purpose":null,"subnet":null,"vlan_id":null})");
    // null shows as "-" and false as false. The empty DNS list leaves nothing after the label, and
    // the missing name is a bold "-".
    EXPECT_EQ(network_detail_text(bare, true),
              "\x1b[1m-\x1b[0m\n"
              "  ID                 lan\n"
              "  Purpose            -\n"
              "  VLAN               -\n"
              "  Subnet             -\n"
              "  DHCP               false\n"
              "  DNS                \n"
              "  mDNS               false\n"
              "  Cellular backup    -");
}

TEST(NetworkDetail, BothDnsServersJoinedAndControllerTextMadeSafe) {
    auto network = records_from_json<api::LegacyNetwork>(
        R"([{"_id": "x", "name": "evil\u001b[2Jname", "dhcpd_dns_1": "8.8.8.8", "dhcpd_dns_2": "9.9.9.9"}])")
        [0];
    const std::string text = network_detail_text(network_detail_json(network), false);
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    EXPECT_NE(text.find("  DNS                8.8.8.8, 9.9.9.9\n"), std::string::npos);
}

}  // namespace
}  // namespace quarn::commands
