/*
 * Checks how PortEntry, LastConnection and DeviceWithPorts read from JSON in object and array
 * form, using check_cases tables of bodies and expected records or positioned failures. The PoE
 * readings poe_power, poe_voltage and poe_current take either a number or numeric text. Separate
 * tests pin down which texts parse and which are refused. It also checks find_port and
 * port_entry_field_index, and that one bad port fails a whole device-list envelope.
 */
#include "api/types/port_records.hpp"

#include <cmath>
#include <limits>

#include "api/types/envelopes.hpp"
#include "record_cases.hpp"

namespace quarn::api {
namespace {

using testing::check_cases;
using testing::Failure;

TEST(PortEntryRecord, ObjectForm) {
    // Built positionally in the 23-field order, this must equal the object body below. There,
    // poe_power and poe_voltage arrive as text and poe_current as the number 85, while tx_bytes
    // holds the largest u64, 18446744073709551615, exactly.
    PortEntry full{1,
                   "Port 1",
                   "GE",
                   true,
                   1000,
                   true,
                   true,
                   4.5,
                   true,
                   "auto",
                   "class4",
                   53.21,
                   85.0,
                   true,
                   true,
                   true,
                   false,
                   "forwarding",
                   0,
                   1,
                   LastConnection{"aa", true, 1700000000},
                   18446744073709551615u,
                   5};
    // Integer fields refuse floating-point input even when it is integral, so speed 1e3 fails,
    // shown as 1000.0, and port_idx 4294967296 is one past the u32 maximum. An empty
    // last_connection object gives an engaged LastConnection, while null leaves it absent.
    check_cases<PortEntry>({
        {"{}", PortEntry{}},
        {R"({"port_idx":1,"name":"Port 1","media":"GE","up":true,"speed":1000,"full_duplex":true,"poe_enable":true,)"
         R"("poe_power":"4.5","port_poe":true,"poe_mode":"auto","poe_class":"class4","poe_voltage":"53.21",)"
         R"("poe_current":85,"poe_good":true,"autoneg":true,"enable":true,"is_uplink":false,"stp_state":"forwarding",)"
         R"("tx_errors":0,"rx_errors":1,"last_connection":{"mac":"aa","connected":true,"last_seen":1700000000},)"
         R"("tx_bytes":18446744073709551615,"rx_bytes":5,"Port_idx":"skipped","mac_table":[{"mac":"x"}]})",
         full},
        {R"({"port_idx":0,"poe_current":0})", PortEntry{.port_idx = 0, .poe_current = 0.0}},
        {R"({"poe_good":null,"last_connection":null,"poe_power":null})", PortEntry{}},
        {R"({"last_connection":{}})", PortEntry{.last_connection = LastConnection{}}},
        {R"({"poe_class":"4"})", PortEntry{.poe_class = "4"}},
        {R"({"poe_class":4})", Failure{"invalid type: integer `4`, expected a string", "4"}},
        {R"({"up":null})", Failure{"invalid type: null, expected a boolean", "null"}},
        {R"({"port_poe":"true"})", Failure{"invalid type: string \"true\", expected a boolean", "\"true\""}},
        {R"({"port_idx":-1})", Failure{"invalid value: integer `-1`, expected u32", "-1"}},
        {R"({"port_idx":4294967296})",
         Failure{"invalid value: integer `4294967296`, expected u32", "4294967296"}},
        {R"({"port_idx":"1"})", Failure{"invalid type: string \"1\", expected u32", "\"1\""}},
        {R"({"speed":1e3})", Failure{"invalid type: floating point `1000.0`, expected u32", "1e3"}},
        {R"({"rx_errors":1.0})", Failure{"invalid type: floating point `1.0`, expected u64", "1.0"}},
        {R"({"last_connection":"aa"})",
         Failure{"invalid type: string \"aa\", expected struct LastConnection", "\"aa\""}},
        {R"({"last_connection":{"connected":"yes"}})",
         Failure{"invalid type: string \"yes\", expected a boolean", "\"yes\""}},
        {R"({"last_connection":{"last_seen":-5}})",
         Failure{"invalid value: integer `-5`, expected u64", "-5"}},
        {R"({"last_connection":{"last_seen":1.5e9}})",
         Failure{"invalid type: floating point `1500000000.0`, expected u64", "1.5e9"}},
        {R"({"port_idx":1,"port_idx":1})", Failure{"duplicate field `port_idx`", "\"port_idx\"", true}},
        {R"({"poe_power":null,"poe_power":1})",
         Failure{"duplicate field `poe_power`", "\"poe_power\"", true}},
    });
}

TEST(PortEntryRecord, ArrayFormDefaults) {
    // With no marker, the length failure is positioned at the body's end.
    auto length = [](int n) {
        return Failure{"invalid length " + std::to_string(n) +
                       ", expected struct PortEntry with 23 elements"};
    };
    // Each length is the index of the first missing field that may not be left off. For example,
    // [1,null,null] reports 4 because up at index 3 is defaulted and speed at index 4 is not.
    // Twenty-two elements fail and twenty-three read, and a nested LastConnection array must
    // itself have all three elements.
    check_cases<PortEntry>({
        {"[]", length(0)},
        {"[1,null]", length(2)},
        {"[1,null,null]", length(4)},
        {"[1,null,null,true]", length(4)},
        {"[1,null,null,true,null]", length(9)},
        {"[1,null,null,true,null,true,true,4.5,true]", length(9)},
        {"[1,null,null,true,null,true,true,4.5,true,null]", length(10)},
        {"[1,null,null,true,null,true,true,4.5,true,null,null]", length(13)},
        {"[1,null,null,true,null,true,true,4.5,true,null,null,\"53\"]", length(13)},
        {"[1,null,null,true,null,true,true,4.5,true,null,null,\"53\",7]", length(13)},
        {"[1,null,null,false,null,false,false,null,false,null,null,null,null,null]", length(14)},
        {"[1,null,null,false,null,false,false,null,false,null,null,null,null,null,null,null,null,null,null,"
         "null,null,null]",
         length(22)},
        {"[1,null,null,false,null,false,false,null,false,null,null,null,null,null,null,null,null,null,null,"
         "null,null,null,null]",
         PortEntry{.port_idx = 1}},
        {"[1,null,null,false,null,false,false,null,false,null,null,null,null,null,null,null,null,null,null,"
         "null,[null,true,null],null,null]",
         PortEntry{.port_idx = 1, .last_connection = LastConnection{.connected = true}}},
        {"[1,null,null,false,null,false,false,null,false,null,null,null,null,null,null,null,null,null,null,"
         "null,[null,true],null,null]",
         Failure{"invalid length 2, expected struct LastConnection with 3 elements", "[null,true]"}},
        {"[1,null,null,false,null,false,false,null,false,null,null,null,null,null,null,null,null,null,null,"
         "null,null,null,null,1]",
         Failure{"trailing characters", "null,1"}},
    });
}

// Numbers sent as text or number, through the three PoE readings.
TEST(StringOrNumberField, NumbersAndNumericTexts) {
    // One input value and the reading it must give, which is none for null and for the empty text.
    struct Case {
        std::string value;
        std::optional<double> power;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Text parses as a float literal allowing a sign, a bare leading or trailing point, either
    // exponent letter, and inf or Infinity. 1e400 overflows to infinity and 1e-400 underflows to
    // zero. A bare integer one past the u64 maximum is still read, as a double.
    const Case cases[] = {
        {"null", std::nullopt},
        {"\"\"", std::nullopt},
        {"12", 12.0},
        {"12.5", 12.5},
        {"-3", -3.0},
        {"1e3", 1000.0},
        {"\"12\"", 12.0},
        {"\"12.5\"", 12.5},
        {"\"+7\"", 7.0},
        {"\".5\"", 0.5},
        {"\"5.\"", 5.0},
        {"\"1E3\"", 1000.0},
        {"\"inf\"", inf},
        {"\"-Infinity\"", -inf},
        {"\"1e400\"", inf},
        {"\"1e-400\"", 0.0},
        {"18446744073709551616", 18446744073709551616.0},
    };
    for (const auto& c : cases) {
        // Both PoE readings get the same value, so they must agree on every case.
        const std::string body = "{\"poe_power\":" + c.value + ",\"poe_voltage\":" + c.value + "}";
        const auto got = read_document<PortEntry>(body);
        ASSERT_TRUE(got.has_value()) << body << ": " << got.error().to_string();
        EXPECT_EQ(got->poe_power, c.power) << body;
        EXPECT_EQ(got->poe_voltage, c.power) << body;
    }
    // The NaN text gives a NaN, checked with isnan because a NaN never compares equal.
    const auto nan = read_document<PortEntry>(R"({"poe_current":"NaN"})");
    ASSERT_TRUE(nan.has_value());
    ASSERT_TRUE(nan->poe_current.has_value());
    EXPECT_TRUE(std::isnan(*nan->poe_current));
}

// Text that is not exactly a float literal (leading space, decimal comma, unit, hex prefix) fails
// as an invalid float literal positioned just past the string. Values that are neither text nor
// number fail as matching no variant, positioned past the whole value. Malformed JSON fails in the
// parser first.
TEST(StringOrNumberField, Refusals) {
    check_cases<PortEntry>({
        {R"({"poe_power":" 12.5"})", Failure{"invalid float literal", "\" 12.5\""}},
        {R"({"poe_power":"12,5"})", Failure{"invalid float literal", "\"12,5\""}},
        {R"({"poe_power":"12 W"})", Failure{"invalid float literal", "\"12 W\""}},
        {R"({"poe_power":"n/a"})", Failure{"invalid float literal", "\"n/a\""}},
        {R"({"poe_power":"0x10"})", Failure{"invalid float literal", "\"0x10\""}},
        {R"({"poe_power":true})",
         Failure{"data did not match any variant of untagged enum StringOrNumber", "true"}},
        {R"({"poe_power":[]})",
         Failure{"data did not match any variant of untagged enum StringOrNumber", "[]"}},
        {R"({"poe_power":{"a":[1]}})",
         Failure{"data did not match any variant of untagged enum StringOrNumber", "{\"a\":[1]}"}},
        {R"({"poe_power":nil})", Failure{"expected ident", "ni"}},
        {R"({"poe_power":)", Failure{"EOF while parsing a value"}},
        {R"({"poe_power":[1,)", Failure{"EOF while parsing a value"}},
    });
}

// port_table may be left out, giving an empty table, but null or a map is refused; the map failure
// is positioned at the colon. Unknown keys with nested values are skipped. The array form reads
// with three elements since port_table is defaulted, while two report length 2.
TEST(DeviceWithPortsRecord, PortTable) {
    check_cases<DeviceWithPorts>({
        {R"({"mac":"aa","a":1,"b":[1,2],"c":{"d":{}},"e":"f"})", DeviceWithPorts{.mac = "aa"}},
        {R"({"mac":"aa","port_table":[]})", DeviceWithPorts{.mac = "aa"}},
        {R"({"port_table":[{},{"port_idx":2}]})",
         DeviceWithPorts{.port_table = {PortEntry{}, PortEntry{.port_idx = 2}}}},
        {R"({"port_table":null})", Failure{"invalid type: null, expected a sequence", "null"}},
        {R"({"port_table":{}})", Failure{"invalid type: map, expected a sequence", ":"}},
        {R"({"port_table":[{},{"port_idx":"1"}]})",
         Failure{"invalid type: string \"1\", expected u32", "\"1\""}},
        {R"({"mac":null,"mac":"aa"})", Failure{"duplicate field `mac`", "\"mac\"", true}},
        {R"(["aa:bb:cc:dd:ee:ff","sw1","m1"])", DeviceWithPorts{"aa:bb:cc:dd:ee:ff", "sw1", "m1", {}}},
        {R"(["aa:bb:cc:dd:ee:ff","sw1","m1",[{}]])",
         DeviceWithPorts{"aa:bb:cc:dd:ee:ff", "sw1", "m1", {PortEntry{}}}},
        {R"(["aa:bb:cc:dd:ee:ff","sw1"])",
         Failure{"invalid length 2, expected struct DeviceWithPorts with 4 elements"}},
        {R"(5)", Failure{"invalid type: integer `5`, expected struct DeviceWithPorts"}},
    });
    // Two ports share index 3: find_port returns the first, and an index no port has gives
    // nullptr.
    DeviceWithPorts d{
        .port_table = {PortEntry{.port_idx = 3, .name = "a"}, PortEntry{.port_idx = 3, .name = "b"}}};
    ASSERT_NE(find_port(d, 3), nullptr);
    EXPECT_EQ(find_port(d, 3)->name, "a");
    EXPECT_EQ(find_port(d, 4), nullptr);
    // An unknown key, here the differently cased Port_idx, looks up as the field count, 23.
    EXPECT_EQ(port_entry_field_index("last_connection"), 20u);
    EXPECT_EQ(port_entry_field_index("rx_bytes"), 22u);
    EXPECT_EQ(port_entry_field_index("Port_idx"), 23u);
}

TEST(DeviceWithPortsRecord, OneBadPortFailsEveryDevice) {
    // Bad PoE text in the first device's port fails the whole response although the second device
    // is valid.
    const auto got = read_document<LegacyResponse<DeviceWithPorts>>(
        R"({"meta":{"rc":"ok"},"data":[{"mac":"a","port_table":[{"poe_power":"x"}]},{"mac":"b"}]})");
    ASSERT_FALSE(got.has_value());
    EXPECT_EQ(got.error().message, "invalid float literal");
}

}  // namespace
}  // namespace quarn::api
