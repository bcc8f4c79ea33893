/*
 * Checks how the newer Client record and the underscore-keyed LegacyClient are read from JSON in
 * object and array form. It also covers their name-to-position index functions, a legacy envelope
 * and a paginated page holding these records, and the display-name and byte-total helpers.
 */
#include "api/types/client_records.hpp"

#include "api/types/envelopes.hpp"
#include "record_cases.hpp"

namespace quarn::api {
namespace {

using testing::Case;
using testing::check_cases;
using testing::Failure;

// Every Client field is optional, so {} reads. "type" and "clientType" fill the same field, so
// whichever comes second fails as a duplicate named clientType, even when the first was null.
// "ClientType" differs in case and is skipped like any unknown key.
TEST(ClientRecord, ObjectFormAliasAndDuplicates) {
    check_cases<Client>({
        {"{}", Client{}},
        {R"({"type":"WIRELESS"})", Client{.client_type = "WIRELESS"}},
        {R"({"clientType":"WIRED","unknown":[1,{"a":null}],"ClientType":"x"})",
         Client{.client_type = "WIRED"}},
        {R"({"macAddress":"AA:BB","ipAddress":"10.0.0.2","name":"n","hostname":"h","clientType":"WIRED","connectedAt":"2026-01-01T00:00:00Z"})",
         Client{"AA:BB", "10.0.0.2", "n", "h", "WIRED", "2026-01-01T00:00:00Z"}},
        {R"({"name":null,"hostname":null})", Client{}},
        // "type" and "clientType" are one field: the second fails, named clientType.
        {R"({"clientType":"WIRED","type":"WIRED"})", Failure{"duplicate field `clientType`", "\"type\""}},
        {R"({"type":"WIRED","clientType":"WIRED"})",
         Failure{"duplicate field `clientType`", "\"clientType\""}},
        {R"({"type":null,"clientType":"WIRED"})", Failure{"duplicate field `clientType`", "\"clientType\""}},
        {R"({"type":"a","type":"b"})", Failure{"duplicate field `clientType`", "\"type\"", true}},
        {R"({"name":"a","name":"b"})", Failure{"duplicate field `name`", "\"name\"", true}},
        {R"({"macAddress":5})", Failure{"invalid type: integer `5`, expected a string", "5"}},
        {R"({"connectedAt":true})", Failure{"invalid type: boolean `true`, expected a string", "true"}},
        {R"("client")", Failure{"invalid type: string \"client\", expected struct Client"}},
        {"null", Failure{"invalid type: null, expected struct Client"}},
    });
}

// The array form holds exactly six places, none of them defaulted: five fail on length, and a
// seventh element fails as trailing characters.
TEST(ClientRecord, ArrayForm) {
    check_cases<Client>({
        {R"([null,null,null,null,"WIRED",null])", Client{.client_type = "WIRED"}},
        {R"([null,null,null,null,"WIRED"])",
         Failure{"invalid length 5, expected struct Client with 6 elements"}},
        {"[]", Failure{"invalid length 0, expected struct Client with 6 elements"}},
        {R"([null,null,null,null,null,null,null])",
         Failure{"trailing characters", "null,null,null,null,null,null,n"}},
    });
}

// _id is the one required key and must be a string. The full case puts u64 max in rx_bytes and
// 70000 in vlan, both in range, and skips the unknown oui. A float is refused for an integer field
// even when whole, and 1e3 is reported as 1000.0. 18446744073709551616, one past u64 max, is
// reported as a floating point.
TEST(LegacyClientRecord, ObjectForm) {
    LegacyClient only_id{.id = "a"};
    // The place order, which the array form also uses, is _id, mac, ip, hostname, name, is_wired,
    // blocked, fixed_ap_enabled, fixed_ap_mac, uptime, tx_bytes, rx_bytes, signal, ap_mac, essid,
    // network and vlan.
    LegacyClient full{"a",  "aa:bb", "10.0.0.9", "host", "name", true,
                      true, true,    "ap:00",    0,      0,      18446744073709551615u,
                      -67,  "ap:01", "Home",     "LAN",  70000};
    check_cases<LegacyClient>({
        {R"({"_id":"a"})", only_id},
        {R"({"_id":"a","mac":"aa:bb","ip":"10.0.0.9","hostname":"host","name":"name","is_wired":true,)"
         R"("blocked":true,"fixed_ap_enabled":true,"fixed_ap_mac":"ap:00","uptime":0,"tx_bytes":0,)"
         R"("rx_bytes":18446744073709551615,"signal":-67,"ap_mac":"ap:01","essid":"Home","network":"LAN","vlan":70000,"oui":"x"})",
         full},
        {"{}", Failure{"missing field `_id`"}},
        {R"({"ID":"a"})", Failure{"missing field `_id`"}},
        {R"({"_id":null})", Failure{"invalid type: null, expected a string", "null"}},
        {R"({"_id":7})", Failure{"invalid type: integer `7`, expected a string", "7"}},
        {R"({"_id":"a","is_wired":null})", Failure{"invalid type: null, expected a boolean", "null"}},
        {R"({"_id":"a","blocked":"true"})",
         Failure{"invalid type: string \"true\", expected a boolean", "\"true\""}},
        {R"({"_id":"a","signal":-67.0})",
         Failure{"invalid type: floating point `-67.0`, expected i32", "-67.0"}},
        {R"({"_id":"a","signal":"-67"})", Failure{"invalid type: string \"-67\", expected i32", "\"-67\""}},
        {R"({"_id":"a","signal":2147483648})",
         Failure{"invalid value: integer `2147483648`, expected i32", "2147483648"}},
        {R"({"_id":"a","signal":-2147483649})",
         Failure{"invalid value: integer `-2147483649`, expected i32", "-2147483649"}},
        {R"({"_id":"a","vlan":-1})", Failure{"invalid value: integer `-1`, expected u32", "-1"}},
        {R"({"_id":"a","vlan":4294967296})",
         Failure{"invalid value: integer `4294967296`, expected u32", "4294967296"}},
        {R"({"_id":"a","uptime":1e3})",
         Failure{"invalid type: floating point `1000.0`, expected u64", "1e3"}},
        {R"({"_id":"a","tx_bytes":18446744073709551616})",
         Failure{"invalid type: floating point `18446744073709552000.0`, expected u64",
                 "18446744073709551616"}},
        {R"({"_id":"a","rx_bytes":-1})", Failure{"invalid value: integer `-1`, expected u64", "-1"}},
        {R"({"_id":"a","_id":"b"})", Failure{"duplicate field `_id`", "\"_id\"", true}},
    });
}

// Of the 17 places, only the three booleans at places 5 to 7 have defaults. An array of five or
// six elements has the missing booleans filled and fails at place 8, the same as an array of
// eight. Past place 7 nothing is defaulted, so 16 elements report 16. Null at place 5 is refused
// rather than defaulted.
TEST(LegacyClientRecord, ArrayFormDefaultsOnlyTheBools) {
    check_cases<LegacyClient>({
        {"[]", Failure{"invalid length 0, expected struct LegacyClient with 17 elements"}},
        {R"(["a",null,null,null,null])",
         Failure{"invalid length 8, expected struct LegacyClient with 17 elements"}},
        {R"(["a",null,null,null,null,true])",
         Failure{"invalid length 8, expected struct LegacyClient with 17 elements"}},
        {R"(["a",null,null,null,null,true,false,true])",
         Failure{"invalid length 8, expected struct LegacyClient with 17 elements"}},
        {R"(["a",null,null,null,null,false,false,false,null,null,null,null,null,null,null,null])",
         Failure{"invalid length 16, expected struct LegacyClient with 17 elements"}},
        {R"(["a",null,null,null,null,true,false,false,null,null,null,null,-1,null,null,null,1])",
         LegacyClient{.id = "a", .is_wired = true, .signal = -1, .vlan = 1}},
        {R"(["a",null,null,null,null,null,false,false,null,null,null,null,null,null,null,null,null])",
         Failure{"invalid type: null, expected a boolean", "null,null,null,null,null"}},
    });
}

// Each name maps to its field position, and the alias "type" maps to clientType's place 4. A name
// the record does not have maps to the field count: 6 for Client, and 17 for LegacyClient, which
// has no "type" key.
TEST(ClientFieldIndex, PositionsAndAlias) {
    EXPECT_EQ(client_field_index("macAddress"), 0u);
    EXPECT_EQ(client_field_index("clientType"), 4u);
    EXPECT_EQ(client_field_index("type"), 4u);
    EXPECT_EQ(client_field_index("connectedAt"), 5u);
    EXPECT_EQ(client_field_index("ClientType"), 6u);
    EXPECT_EQ(legacy_client_field_index("_id"), 0u);
    EXPECT_EQ(legacy_client_field_index("fixed_ap_mac"), 8u);
    EXPECT_EQ(legacy_client_field_index("vlan"), 16u);
    EXPECT_EQ(legacy_client_field_index("type"), 17u);
}

// Column 51 is the closing brace of the second station, where its missing _id is found, and that
// one failure fails the whole list. A page may mix object and array elements. "id" is not a Client
// key and is skipped, and place 2 of the array form is name.
TEST(ClientEnvelopes, OneBadStationFailsTheList) {
    const std::string body = R"({"meta":{"rc":"ok"},"data":[{"_id":"a"},{"mac":"x"}]})";
    const auto got = read_document<LegacyResponse<LegacyClient>>(body);
    ASSERT_FALSE(got.has_value());
    EXPECT_EQ(got.error().to_string(), "missing field `_id` at line 1 column 51");
    const auto page = read_document<PaginatedResponse<Client>>(
        R"({"offset":0,"data":[{"type":"WIRED","id":"x"},[null,null,"n",null,null,null]],"totalCount":2})");
    ASSERT_TRUE(page.has_value()) << page.error().to_string();
    ASSERT_EQ(page->data.size(), 2u);
    EXPECT_EQ(page->data[0].client_type, "WIRED");
    EXPECT_EQ(page->data[1].name, "n");
}

// With neither name nor hostname the display name is "-", and an empty name still wins over
// hostname. A trailing word matching the end of the MAC, here ee:ff against AA:BB:CC:DD:EE:FF, is
// dropped despite the case difference. total_bytes is empty unless both counters are set, and 5
// plus UINT64_MAX stays at UINT64_MAX.
TEST(ClientHelpers, DisplayNameAndTotals) {
    LegacyClient c{.id = "a"};
    EXPECT_EQ(client_display_name(c), "-");
    c.hostname = "host";
    c.name = "";
    EXPECT_EQ(client_display_name(c), "");
    c.name = "Phone ee:ff";
    c.mac = "AA:BB:CC:DD:EE:FF";
    EXPECT_EQ(client_display_name(c), "Phone");
    EXPECT_EQ(total_bytes(c), std::nullopt);
    c.tx_bytes = 5;
    EXPECT_EQ(total_bytes(c), std::nullopt);
    c.rx_bytes = UINT64_MAX;
    EXPECT_EQ(total_bytes(c), UINT64_MAX);
}

}  // namespace
}  // namespace quarn::api
