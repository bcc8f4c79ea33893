/*
 * Checks how the WAN records decode: a WAN interface, its cellular part, and the gateway record
 * holding its WAN slots. It also checks how one bad gateway fails a whole legacy list. Readings
 * use the non-negative kinds, so a negative value comes out as "no reading" rather than as an
 * error. Wrong types, out-of-range integers and malformed JSON are still errors. Nested records
 * pass their errors up unchanged.
 */
#include "api/types/wan_records.hpp"

#include "api/types/envelopes.hpp"
#include "record_cases.hpp"

namespace quarn::api {
namespace {

using testing::check_cases;
using testing::Failure;

TEST(WanInterfaceRecord, NonNegativeReadings) {
    // The negatives, including the i64 minimum, all come out empty, while zero is kept. Integer
    // readings still reject fractions, text and 2^63. Latency rejects text and booleans. A null
    // mbb is the same as an absent one.
    check_cases<WanInterface>({
        {"{}", WanInterface{}},
        {R"({"latency":-1,"availability":-0.5,"speed":-1,"rx_bytes":-9223372036854775808})", WanInterface{}},
        {R"({"latency":0,"speed":0})", WanInterface{.latency = 0.0, .speed = 0}},
        {R"({"latency":12.5,"availability":100,"speed":1000,"rx_bytes":9223372036854775807,"tx_rate":5})",
         WanInterface{.availability = 100.0,
                      .latency = 12.5,
                      .speed = 1000,
                      .rx_bytes = 9223372036854775807u,
                      .tx_rate = 5}},
        {R"({"speed":1000.5})", Failure{"invalid type: floating point `1000.5`, expected i64", "1000.5"}},
        {R"({"speed":"1000"})", Failure{"invalid type: string \"1000\", expected i64", "\"1000\""}},
        {R"({"rx_bytes":9223372036854775808})",
         Failure{"invalid value: integer `9223372036854775808`, expected i64", "9223372036854775808"}},
        {R"({"latency":"12"})", Failure{"invalid type: string \"12\", expected f64", "\"12\""}},
        {R"({"latency":true})", Failure{"invalid type: boolean `true`, expected f64", "true"}},
        {R"({"enable":null})", Failure{"invalid type: null, expected a boolean", "null"}},
        {R"({"mbb":{}})", WanInterface{.mbb = CellularStatus{}}},
        {R"({"mbb":null,"mbb_state":"connected"})", WanInterface{.mbb_state = "connected"}},
        {R"({"mbb":"lte"})",
         Failure{"invalid type: string \"lte\", expected struct CellularStatus", "\"lte\""}},
        {R"({"mbb":nul})", Failure{"expected ident", "nul}"}},
        // Array form: positions 2, 3 and 5 to 11 may run past the end.
        {R"([null,null])", Failure{"invalid length 4, expected struct WanInterface with 14 elements"}},
        {R"([null,null,true,true])",
         Failure{"invalid length 4, expected struct WanInterface with 14 elements"}},
        {R"([null,null,true,true,null])",
         Failure{"invalid length 12, expected struct WanInterface with 14 elements"}},
        {R"([null,null,true,true,null,1,2,3,4,5,6,7])",
         Failure{"invalid length 12, expected struct WanInterface with 14 elements"}},
        {R"([null,null,true,true,null,1,2,3,4,5,6,7,null])",
         Failure{"invalid length 13, expected struct WanInterface with 14 elements"}},
        {R"(["w","eth8",true,false,"1.2.3.4",-1,2,3,4,5,6,7,{},"up"])",
         WanInterface{"w", "eth8", true, false, "1.2.3.4", std::nullopt, 2.0, 3, 4, 5, 6, 7, CellularStatus{},
                      "up"}},
    });
    // An unknown name gives 14, one past the last index.
    EXPECT_EQ(wan_interface_field_index("mbb_state"), 13u);
    EXPECT_EQ(wan_interface_field_index("enabled"), 14u);
}

// Only signal_pct drops negatives. The LTE signal readings keep negative values such as -101, as
// those are ordinary values for them. The array form needs all five positions.
TEST(CellularStatusRecord, OnlySignalDropsNegatives) {
    check_cases<CellularStatus>({
        {"{}", CellularStatus{}},
        {R"({"signal_pct":-1,"lte_rsrp":-101,"lte_rsrq":-10.5,"lte_sinr":-3,"rat":"LTE"})",
         CellularStatus{std::nullopt, "LTE", -101.0, -10.5, -3.0}},
        {R"({"signal_pct":0})", CellularStatus{.signal_pct = 0.0}},
        {"[]", Failure{"invalid length 1, expected struct CellularStatus with 5 elements"}},
        {"[50]", Failure{"invalid length 1, expected struct CellularStatus with 5 elements"}},
        {"[50,null,null]", Failure{"invalid length 3, expected struct CellularStatus with 5 elements"}},
        {"[50,null,null,null,null]", CellularStatus{.signal_pct = 50.0}},
    });
}

// Device keys that this record does not know are skipped however deeply nested. Keys that only
// look like slots, such as wan4 or Wan1 with its different case, are skipped without their
// contents being checked. A slot named twice is an error even when the first value is null.
TEST(GatewayWanStatusRecord, SlotsAndSkippedDeviceKeys) {
    check_cases<GatewayWanStatus>({
        {"{}", GatewayWanStatus{}},
        {R"({"type":"qgw","port_table":[{"a":[1,2,{"b":null}]}],"num_sta":5,"sys_stats":{"x":1.5}})",
         GatewayWanStatus{.type = "qgw"}},
        {R"({"wan1":null,"wan2":{"up":true}})", GatewayWanStatus{.wan2 = WanInterface{.up = true}}},
        {R"({"wan4":{"up":"x"},"Wan1":{}})", GatewayWanStatus{}},
        {R"({"wan1":null,"wan1":{}})", Failure{"duplicate field `wan1`", "\"wan1\"", true}},
        {R"({"wan1":5})", Failure{"invalid type: integer `5`, expected struct WanInterface", "5"}},
        {R"({"wan1":{"mbb":{"signal_pct":"x"}}})",
         Failure{"invalid type: string \"x\", expected f64", "\"x\""}},
        {R"(["qgw",null,null])",
         Failure{"invalid length 3, expected struct GatewayWanStatus with 4 elements"}},
        {R"(["qgw",null,{},null])", GatewayWanStatus{.type = "qgw", .wan2 = WanInterface{}}},
    });
    // Only the lower-case type words count, and an absent type is not a gateway.
    EXPECT_TRUE(is_gateway_type(std::string("qgw")));
    EXPECT_TRUE(is_gateway_type(std::string("qcn")));
    EXPECT_FALSE(is_gateway_type(std::string("QGW")));
    EXPECT_FALSE(is_gateway_type(std::nullopt));
}

// The first device reads fine, but the bad speed in the second fails the whole list. Its message
// carries no position.
TEST(GatewayWanStatusRecord, OneBadDeviceFailsTheList) {
    const auto got = read_document<LegacyResponse<GatewayWanStatus>>(
        R"({"meta":{"rc":"ok"},"data":[{"type":"qsw"},{"type":"qgw","wan1":{"speed":1.5}}]})");
    ASSERT_FALSE(got.has_value());
    EXPECT_EQ(got.error().message, "invalid type: floating point `1.5`, expected i64");
}

}  // namespace
}  // namespace quarn::api
