/*
 * Checks that Device reads only camelCase text fields and LegacyDevice only underscore keys with a
 * numeric state, each skipping the other's keys. It also covers their array forms, the word each
 * legacy state number maps to, and legacy_device_field_index.
 */
#include "api/types/device_records.hpp"

#include "record_cases.hpp"

namespace quarn::api {
namespace {

using testing::check_cases;
using testing::Failure;

// Legacy keys such as type, mac and version are skipped, and any state text is kept as given; the
// array form needs all six places.
TEST(DeviceRecord, TextsOnlyAndNoLegacyKeys) {
    check_cases<Device>({
        {"{}", Device{}},
        {R"({"type":"qsw","mac":"aa","version":"1"})", Device{}},
        {R"({"macAddress":"aa","ipAddress":"10.0.0.1","name":"sw","model":"QSW","state":"ONLINE","firmwareVersion":"7.0"})",
         Device{"aa", "10.0.0.1", "sw", "QSW", "ONLINE", "7.0"}},
        {R"({"state":"whatever"})", Device{.state = "whatever"}},
        {R"({"state":1})", Failure{"invalid type: integer `1`, expected a string", "1"}},
        {R"({"model":"a","model":null})", Failure{"duplicate field `model`", "\"model\"", true}},
        {"[null,null,null,null,null,null]", Device{}},
        {"[null,null,null,null,null]", Failure{"invalid length 5, expected struct Device with 6 elements"}},
        {"true", Failure{"invalid type: boolean `true`, expected struct Device"}},
    });
}

// state is a u32 whose value is not checked when read, so 7 reads even though it has no word of
// its own. The camelCase keys and port_table are skipped.
TEST(LegacyDeviceRecord, ObjectForm) {
    check_cases<LegacyDevice>({
        {"{}", LegacyDevice{}},
        {R"({"macAddress":"aa","firmwareVersion":"1"})", LegacyDevice{}},
        {R"({"mac":"aa","ip":"10.0.0.1","name":"ap","model":"QAP","type":"qap","state":1,"version":"6.5",)"
         R"("uptime":18446744073709551615,"num_sta":0,"upgradable":true,"upgrade_to_firmware":"6.6","port_table":[{}]})",
         LegacyDevice{"aa", "10.0.0.1", "ap", "QAP", "qap", 1, "6.5", 18446744073709551615u, 0, true, "6.6"}},
        {R"({"state":3})", LegacyDevice{.state = 3}},
        {R"({"state":7})", LegacyDevice{.state = 7}},
        {R"({"state":-1})", Failure{"invalid value: integer `-1`, expected u32", "-1"}},
        {R"({"state":1.0})", Failure{"invalid type: floating point `1.0`, expected u32", "1.0"}},
        {R"({"state":"1"})", Failure{"invalid type: string \"1\", expected u32", "\"1\""}},
        {R"({"num_sta":4294967296})",
         Failure{"invalid value: integer `4294967296`, expected u32", "4294967296"}},
        {R"({"uptime":-5})", Failure{"invalid value: integer `-5`, expected u64", "-5"}},
        {R"({"upgradable":null})", Failure{"invalid type: null, expected a boolean", "null"}},
        {R"({"type":"a","type":"b"})", Failure{"duplicate field `type`", "\"type\"", true}},
    });
}

// Only upgradable, place 9 of 11, is defaulted. Nine elements get it filled and fail at place 10,
// as ten elements do when it is given. Eight elements fail at 8, and a twelfth element fails as
// trailing characters.
TEST(LegacyDeviceRecord, ArrayFormDefaultsOnlyUpgradable) {
    const std::string nine = "[null,null,null,null,null,null,null,null,null]";
    check_cases<LegacyDevice>({
        {"[null,null,null,null,null,null,null,null]",
         Failure{"invalid length 8, expected struct LegacyDevice with 11 elements"}},
        {nine, Failure{"invalid length 10, expected struct LegacyDevice with 11 elements"}},
        {"[null,null,null,null,null,null,null,null,null,true]",
         Failure{"invalid length 10, expected struct LegacyDevice with 11 elements"}},
        {"[null,null,null,null,null,null,null,null,null,true,null]", LegacyDevice{.upgradable = true}},
        {"[null,null,null,null,null,2,null,null,null,false,null,null]",
         Failure{"trailing characters", "null,false,null,n"}},
    });
}

// Only 0, 1, 2, 4 and 5 have their own words; 3, anything above 5 and an absent state all give
// UNKNOWN. An unknown field name indexes to the field count, 11.
TEST(LegacyDeviceState, Words) {
    struct Case {
        std::optional<std::uint32_t> state;
        std::string_view word;
    };
    const Case cases[] = {
        {0, "OFFLINE"},           {1, "ONLINE"},       {2, "ADOPTING"}, {3, "UNKNOWN"},
        {4, "UPGRADING"},         {5, "PROVISIONING"}, {6, "UNKNOWN"},  {4294967295u, "UNKNOWN"},
        {std::nullopt, "UNKNOWN"}};
    for (const auto& c : cases) EXPECT_EQ(legacy_device_state_word(c.state), c.word);
    EXPECT_EQ(legacy_device_field_index("upgradable"), 9u);
    EXPECT_EQ(legacy_device_field_index("macAddress"), 11u);
}

}  // namespace
}  // namespace quarn::api
