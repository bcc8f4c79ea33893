/*
 * Checks how four system records decode, case by case through check_cases, which pairs each body
 * with either the expected record or a Failure carrying the error text. Each record can be read
 * from an object by key or from an array by position. The array form reports an error unless every
 * position is present. A small set of helpers is tested next to the records: a field-index lookup
 * and the update_available check.
 */
#include "api/types/system_records.hpp"

#include "record_cases.hpp"

namespace quarn::api {
namespace {

using testing::check_cases;
using testing::Failure;

TEST(HealthSubsystemRecord, RequiredNameAndCounts) {
    // num_sta takes the full u32 range, and 4294967296 is one too many. A negative or float count
    // is an error. Unknown keys such as "tx_bytes-r" are skipped. Only subsystem is required, and
    // null does not count as present.
    check_cases<HealthSubsystem>({
        {R"({"subsystem":"wan"})", HealthSubsystem{.subsystem = "wan"}},
        {R"({"subsystem":"wlan","status":"ok","num_sta":4294967295,"num_ap":2,"num_sw":null,"wan_ip":"1.2.3.4","isp_name":"ISP","tx_bytes-r":1.5})",
         HealthSubsystem{"wlan", "ok", 4294967295u, 2, std::nullopt, "1.2.3.4", "ISP"}},
        {"{}", Failure{"missing field `subsystem`"}},
        {R"({"subsystem":null})", Failure{"invalid type: null, expected a string", "null"}},
        {R"({"subsystem":"lan","num_sta":-1})", Failure{"invalid value: integer `-1`, expected u32", "-1"}},
        {R"({"subsystem":"lan","num_sta":4294967296})",
         Failure{"invalid value: integer `4294967296`, expected u32", "4294967296"}},
        {R"({"subsystem":"lan","num_sta":5.0})",
         Failure{"invalid type: floating point `5.0`, expected u32", "5.0"}},
        {R"(["wan",null,null,null,null,null])",
         Failure{"invalid length 6, expected struct HealthSubsystem with 7 elements"}},
        {R"(["wan",null,null,null,null,null,"isp"])", HealthSubsystem{.subsystem = "wan", .isp_name = "isp"}},
    });
    // Names are looked up by exact case; an unknown name gives 7, one past the last index of the
    // seven fields.
    EXPECT_EQ(health_subsystem_field_index("isp_name"), 6u);
    EXPECT_EQ(health_subsystem_field_index("Subsystem"), 7u);
}

// SysInfo has no required field, so "{}" reads as the default record. Uptime accepts the full u64
// range but neither negatives nor text.
TEST(SysInfoRecord, AllOptional) {
    check_cases<SysInfo>({
        {"{}", SysInfo{}},
        {R"({"hostname":"ctl","version":"8.0.7","timezone":"UTC","uptime":18446744073709551615})",
         SysInfo{"ctl", "8.0.7", "UTC", 18446744073709551615u}},
        {R"({"uptime":-5})", Failure{"invalid value: integer `-5`, expected u64", "-5"}},
        {R"({"uptime":"100"})", Failure{"invalid type: string \"100\", expected u64", "\"100\""}},
        {"[null,null,null]", Failure{"invalid length 3, expected struct SysInfo with 4 elements"}},
        {"[null,null,null,7]", SysInfo{.uptime = 7}},
    });
}

// In the array form deviceState comes first and name second. Whitespace around the body is
// allowed, but any other text after it is an error.
TEST(HostSystemRecord, WholeBodyDeviceStateFirst) {
    check_cases<HostSystem>({
        {"{}", HostSystem{}},
        {R"({"name":"Console","deviceState":"updateAvailable"})", HostSystem{"updateAvailable", "Console"}},
        {R"(["updateAvailable","Console"])", HostSystem{"updateAvailable", "Console"}},
        {R"(["updateAvailable"])", Failure{"invalid length 1, expected struct HostSystem with 2 elements"}},
        {" {\"name\":\"c\"} \r\n\t ", HostSystem{.name = "c"}},
        {R"({"name":"c"}x)", Failure{"trailing characters", "}x"}},
        {"[1]", Failure{"invalid type: integer `1`, expected a string", "1"}},
    });
    // The match is exact, so a different case gives false. An absent state stays absent rather
    // than becoming false.
    EXPECT_EQ(update_available(std::string("updateAvailable")), true);
    EXPECT_EQ(update_available(std::string("UpdateAvailable")), false);
    EXPECT_EQ(update_available(std::string("")), false);
    EXPECT_EQ(update_available(std::nullopt), std::nullopt);
}

// time must be a whole number: 1.7e12 is an error even though its value is whole, and a negative
// time is rejected.
TEST(EventRecord, TimeIsAnUnsignedStamp) {
    check_cases<Event>({
        {"{}", Event{}},
        {R"({"key":"client_connected","msg":"m","subsystem":"wlan","time":1700000000123,"datetime":"2026-12-16T10:00:00Z"})",
         Event{"client_connected", "m", "wlan", 1700000000123u, "2026-12-16T10:00:00Z"}},
        {R"({"time":1.7e12})",
         Failure{"invalid type: floating point `1700000000000.0`, expected u64", "1.7e12"}},
        {R"({"time":-1})", Failure{"invalid value: integer `-1`, expected u64", "-1"}},
        {"[null,null,null,null]", Failure{"invalid length 4, expected struct Event with 5 elements"}},
        {"[null,null,null,null,null]", Event{}},
    });
}

}  // namespace
}  // namespace quarn::api
