/*
 * Checks how the Network, LegacyNetwork and PortForward records read from JSON, in object form and
 * in array form. Each check_cases table pairs a body with the record it must read as, or with
 * failure text positioned by a marker. It also checks that a key naming no field looks up as the
 * record's field count. Finally, it checks that one bad element inside a LegacyResponse envelope
 * fails the whole document.
 */
#include "api/types/network_records.hpp"

#include "api/types/envelopes.hpp"
#include "record_cases.hpp"

namespace quarn::api {
namespace {

using testing::check_cases;
using testing::Failure;

// Keys match byte for byte, so VlanId, vlan_id and Name are skipped as unknown and give a default
// Network. A short array reads only when every missing field is defaulted; otherwise the reported
// length is the index of the first missing field that is not. For example, ["LAN"] and
// ["LAN",true] both report 2: enabled at index 1 may be left off, but vlanId at index 2 may not.
TEST(NetworkRecord, ObjectAndArrayForms) {
    // A null leaves an optional field such as vlanId absent but is refused for a defaulted one
    // such as enabled. A repeated key is positioned just past its second occurrence, hence last
    // set to true on that Failure.
    check_cases<Network>({
        {"{}", Network{}},
        {R"({"name":"LAN","vlanId":10})", Network{.name = "LAN", .vlan_id = 10}},
        {R"({"name":"LAN","enabled":true,"vlanId":65535,"default":true})", Network{"LAN", true, 65535, true}},
        {R"({"vlanId":null})", Network{}},
        {R"({"VlanId":10,"vlan_id":10,"Name":"x"})", Network{}},
        {R"({"vlanId":70000})", Failure{"invalid value: integer `70000`, expected u16", "70000"}},
        {R"({"vlanId":-1})", Failure{"invalid value: integer `-1`, expected u16", "-1"}},
        {R"({"vlanId":10.5})", Failure{"invalid type: floating point `10.5`, expected u16", "10.5"}},
        {R"({"vlanId":"10"})", Failure{"invalid type: string \"10\", expected u16", "\"10\""}},
        {R"({"enabled":null})", Failure{"invalid type: null, expected a boolean", "null"}},
        {R"({"default":false,"default":false})", Failure{"duplicate field `default`", "\"default\"", true}},
        {"[]", Failure{"invalid length 0, expected struct Network with 4 elements"}},
        {R"(["LAN"])", Failure{"invalid length 2, expected struct Network with 4 elements"}},
        {R"(["LAN",true])", Failure{"invalid length 2, expected struct Network with 4 elements"}},
        {R"(["LAN",true,null])", Network{.name = "LAN", .enabled = true}},
        {R"(["LAN",true,3,true])", Network{"LAN", true, 3, true}},
        {R"(["LAN",true,3,true,1])", Failure{"trailing characters", "true,1"}},
    });
}

// _id is required and matched byte for byte, so {"_ID":"n1"} fails as missing, while the unknown
// key x is skipped with its nested value. The array cases show which of the 12 fields may be left
// off: five elements report 8 because fields 5 to 7 are defaulted. Ten or eleven elements report
// 11 because field 10 is defaulted and field 11 is not.
TEST(LegacyNetworkRecord, ObjectAndArrayForms) {
    LegacyNetwork full{"n1",      "LAN",     "corporate", 10,   "192.168.1.1/24", true, true, true,
                       "1.1.1.1", "8.8.8.8", true,        false};
    check_cases<LegacyNetwork>({
        {R"({"_id":"n1"})", LegacyNetwork{.id = "n1"}},
        {R"({"_id":"n1","name":"LAN","purpose":"corporate","vlan":10,"ip_subnet":"192.168.1.1/24","enabled":true,)"
         R"("dhcpd_enabled":true,"dhcpd_dns_enabled":true,"dhcpd_dns_1":"1.1.1.1","dhcpd_dns_2":"8.8.8.8",)"
         R"("mdns_enabled":true,"lte_lan_enabled":false,"x":{"y":[]}})",
         full},
        {R"({"_id":"n1","lte_lan_enabled":null})", LegacyNetwork{.id = "n1"}},
        {"{}", Failure{"missing field `_id`"}},
        {R"({"_ID":"n1"})", Failure{"missing field `_id`"}},
        {R"({"_id":"n1","enabled":null})", Failure{"invalid type: null, expected a boolean", "null"}},
        {R"({"_id":"n1","vlan":65536})", Failure{"invalid value: integer `65536`, expected u16", "65536"}},
        {R"(["n1",null,null,null,null])",
         Failure{"invalid length 8, expected struct LegacyNetwork with 12 elements"}},
        {R"(["n1",null,null,null,null,true,true,true])",
         Failure{"invalid length 8, expected struct LegacyNetwork with 12 elements"}},
        {R"(["n1",null,null,null,null,true,true,true,null])",
         Failure{"invalid length 9, expected struct LegacyNetwork with 12 elements"}},
        {R"(["n1",null,null,null,null,true,true,true,null,null])",
         Failure{"invalid length 11, expected struct LegacyNetwork with 12 elements"}},
        {R"(["n1",null,null,null,null,true,true,true,null,null,true])",
         Failure{"invalid length 11, expected struct LegacyNetwork with 12 elements"}},
        {R"(["n1",null,null,null,null,true,true,true,null,null,true,null])",
         LegacyNetwork{.id = "n1",
                       .enabled = true,
                       .dhcpd_enabled = true,
                       .dhcpd_dns_enabled = true,
                       .mdns_enabled = true}},
    });
}

// Port fields are text, so a numeric dst_port is refused. Ten array elements read because log, the
// last, is defaulted; ["r",null] reports 3 since enabled at index 2 may be left off but index 3
// may not.
TEST(PortForwardRecord, PortsAreTextAndArrayDefaults) {
    check_cases<PortForward>({
        {R"({"_id":"r"})", PortForward{.id = "r"}},
        {R"({"_id":"r","dst_port":"443","fwd_port":"8443","proto":"tcp","log":true,"enabled":true})",
         PortForward{
             .id = "r", .enabled = true, .proto = "tcp", .dst_port = "443", .fwd_port = "8443", .log = true}},
        {R"({"_id":"r","dst_port":443})", Failure{"invalid type: integer `443`, expected a string", "443"}},
        {R"({"name":"x"})", Failure{"missing field `_id`"}},
        {R"({"_id":"r","log":null})", Failure{"invalid type: null, expected a boolean", "null"}},
        {R"(["r"])", Failure{"invalid length 1, expected struct PortForward with 11 elements"}},
        {R"(["r",null])", Failure{"invalid length 3, expected struct PortForward with 11 elements"}},
        {R"(["r",null,true])", Failure{"invalid length 3, expected struct PortForward with 11 elements"}},
        {R"(["r",null,true,null,null,null])",
         Failure{"invalid length 6, expected struct PortForward with 11 elements"}},
        {R"(["r",null,true,null,null,null,null,null,null,null])", PortForward{.id = "r", .enabled = true}},
        {R"(["r",null,false,null,null,null,null,null,null,null,true])", PortForward{.id = "r", .log = true}},
    });
    // A key that names no field, here Log or vlanId, looks up as the record's field count: 11 for
    // PortForward, 12 for LegacyNetwork.
    EXPECT_EQ(port_forward_field_index("pfwd_interface"), 9u);
    EXPECT_EQ(port_forward_field_index("log"), 10u);
    EXPECT_EQ(port_forward_field_index("Log"), 11u);
    EXPECT_EQ(legacy_network_field_index("lte_lan_enabled"), 11u);
    EXPECT_EQ(legacy_network_field_index("vlanId"), 12u);
}

TEST(PortForwardRecord, OneBadRuleFailsTheList) {
    // The second rule's src_port is a number where text is wanted, so the whole envelope fails
    // although the first rule is valid; the error is positioned just past the 80.
    const std::string body = R"({"meta":{"rc":"ok"},"data":[{"_id":"a"},{"_id":"b","src_port":80}]})";
    const auto got = read_document<LegacyResponse<PortForward>>(body);
    ASSERT_FALSE(got.has_value());
    EXPECT_EQ(got.error().to_string(),
              testing::failure_text(body, {"invalid type: integer `80`, expected a string", "80"}));
}

}  // namespace
}  // namespace quarn::api
