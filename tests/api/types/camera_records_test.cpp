/*
 * Checks how ProtectCamera, ProtectFeatureFlags, ProtectCameraFull and their nested channel,
 * stats, wifi and recording records are read from JSON. The object form is keyed by exact,
 * case-sensitive names, and the array form is read by position. Each check_cases call pairs a body
 * with either the record it must equal or a Failure naming the expected error. Across these
 * records unknown keys are skipped, and a key given twice fails even when one of its values is
 * null. An array must hold every place except those the record defaults.
 */
#include "api/types/camera_records.hpp"

#include "api/types/camera_full_records.hpp"
#include "record_cases.hpp"

namespace quarn::api {
namespace {

using testing::check_cases;
using testing::Failure;

// Null for featureFlags or isMicEnabled leaves the field absent, while both {} and [] give a
// present flag set with every field defaulted. Inside the flags, null is refused for a boolean or
// a sequence. The array form needs all eight places: seven elements fail on length, and eight with
// only the id set give an id-only record.
TEST(ProtectCameraRecord, ObjectAndArrayForms) {
    // A present flag set with every field at its default, which is not the same as leaving
    // feature_flags unset, as null does.
    const ProtectFeatureFlags no_flags{};
    check_cases<ProtectCamera>({
        {R"({"id":""})", ProtectCamera{.id = ""}},
        {R"({"id":"c1","name":"Door","mac":"AABB","state":"CONNECTED","modelKey":"camera","isMicEnabled":true,)"
         R"("videoMode":"default","featureFlags":{"hasHdr":true,"smartDetectTypes":["person","vehicle"]},"channels":[1]})",
         ProtectCamera{"c1", "Door", "AABB", "CONNECTED", "camera", true, "default",
                       ProtectFeatureFlags{.has_hdr = true, .smart_detect_types = {"person", "vehicle"}}}},
        {R"({"id":"c","featureFlags":null})", ProtectCamera{.id = "c"}},
        {R"({"id":"c","featureFlags":{}})", ProtectCamera{.id = "c", .feature_flags = no_flags}},
        {R"({"id":"c","featureFlags":[]})", ProtectCamera{.id = "c", .feature_flags = no_flags}},
        {R"({"id":"c","isMicEnabled":null})", ProtectCamera{.id = "c"}},
        {R"({"name":"Door"})", Failure{"missing field `id`"}},
        {R"({"Id":"c"})", Failure{"missing field `id`"}},
        {R"({"id":null})", Failure{"invalid type: null, expected a string", "null"}},
        {R"({"id":"c","isMicEnabled":"true"})",
         Failure{"invalid type: string \"true\", expected a boolean", "\"true\""}},
        {R"({"id":"c","featureFlags":"none"})",
         Failure{"invalid type: string \"none\", expected struct ProtectFeatureFlags", "\"none\""}},
        {R"({"id":"c","featureFlags":{"hasHdr":null}})",
         Failure{"invalid type: null, expected a boolean", "null"}},
        {R"({"id":"c","featureFlags":{"videoModes":null}})",
         Failure{"invalid type: null, expected a sequence", "null"}},
        {R"({"id":"c","featureFlags":{"smartDetectTypes":["person",3]}})",
         Failure{"invalid type: integer `3`, expected a string", "3"}},
        {R"({"id":"c","featureFlags":{},"featureFlags":{}})",
         Failure{"duplicate field `featureFlags`", "\"featureFlags\"", true}},
        {R"(["c",null,null,null,null,null,null])",
         Failure{"invalid length 7, expected struct ProtectCamera with 8 elements"}},
        {R"(["c",null,null,null,null,null,null,null])", ProtectCamera{.id = "c"}},
    });
}

// Every flag field has a default, so the array form may stop after any place: [] gives all
// defaults, and [true] fills only has_hdr, the first place. The five-element case puts has_mic
// second, has_led_status fourth and smart_detect_types fifth. A seventh element fails as trailing
// characters, so six places is the limit. Null does not count as a defaulted boolean.
TEST(ProtectFeatureFlagsRecord, EveryFieldDefaulted) {
    check_cases<ProtectFeatureFlags>({
        {"[]", ProtectFeatureFlags{}},
        {"[true]", ProtectFeatureFlags{.has_hdr = true}},
        {R"([false,true,false,true,["a"]])",
         ProtectFeatureFlags{.has_mic = true, .has_led_status = true, .smart_detect_types = {"a"}}},
        {R"([false,false,false,false,[],["x"],1])", Failure{"trailing characters", "],1"}},
        {R"([null])", Failure{"invalid type: null, expected a boolean", "null"}},
    });
}

// A bare JSON list is read as a whole document of cameras, and [ ] with whitespace around it gives
// an empty vector. One element without an id fails the whole list. Column 24 is the closing brace
// of the second object, where the missing field is found.
TEST(ProtectCameraRecord, BareListIsOneDocument) {
    const auto empty = read_document<std::vector<ProtectCamera>>(" [ ] ");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    const std::string body = R"([{"id":"a"},{"name":"b"}])";
    const auto bad = read_document<std::vector<ProtectCamera>>(body);
    ASSERT_FALSE(bad.has_value());
    EXPECT_EQ(bad.error().to_string(), "missing field `id` at line 1 column 24");
    const auto object = read_document<std::vector<ProtectCamera>>(R"({"id":"a"})");
    ASSERT_FALSE(object.has_value());
    EXPECT_EQ(object.error().to_string(), "invalid type: map, expected a sequence at line 1 column 0");
}

// An optional text set to null reads as absent, so it equals the id-only record. An integer
// phyRate reads into a double, u64 and i32 limits are kept exactly, and the deeply nested unknown
// key extra is skipped. uptime takes only a non-negative integer, so 12.0, -1 and "12" each fail.
// A duplicate key fails in either order of null and value.
TEST(ProtectCameraFullRecord, ObjectForm) {
    ProtectCameraFull only_id{.id = "c"};
    check_cases<ProtectCameraFull>({
        {R"({"id":"c"})", only_id},
        {R"({"id":"c","name":null})", only_id},
        {R"({"id":"c","phyRate":300})", ProtectCameraFull{.id = "c", .phy_rate = 300.0}},
        {R"({"id":"c","uptime":12,"hqBytesPerDay":18446744073709551615,"isPoorNetwork":true,"marketName":"QCam",)"
         R"("stats":{"wifi":null,"storage":{"used":5,"rate":5}},"recordingSettings":{"mode":"always"},)"
         R"("wifiConnectionState":{"signalQuality":-2147483648,"ssid":"s"},"channels":[{"id":0},{"id":1,"bitrate":18446744073709551615}],)"
         R"("extra":{"deep":[[[{}]]]}})",
         ProtectCameraFull{
             .id = "c",
             .market_name = "QCam",
             .uptime = 12,
             .is_poor_network = true,
             .hq_bytes_per_day = 18446744073709551615u,
             .channels = {CameraChannel{.id = 0}, CameraChannel{.id = 1, .bitrate = 18446744073709551615u}},
             .stats = CameraStats{.storage = StorageStats{5, 5.0}},
             .wifi_connection_state = WifiConnectionState{.signal_quality = -2147483648, .ssid = "s"},
             .recording_settings = RecordingSettings{.mode = "always"}}},
        {R"({"id":"c","stats":{}})", ProtectCameraFull{.id = "c", .stats = CameraStats{}}},
        {"{}", Failure{"missing field `id`"}},
        {R"({"ID":"c"})", Failure{"missing field `id`"}},
        {R"({"id":5})", Failure{"invalid type: integer `5`, expected a string", "5"}},
        {R"({"id":"c","isPoorNetwork":null})", Failure{"invalid type: null, expected a boolean", "null"}},
        {R"({"id":"c","channels":null})", Failure{"invalid type: null, expected a sequence", "null"}},
        {R"({"id":"c","channels":[null]})",
         Failure{"invalid type: null, expected struct CameraChannel", "null"}},
        {R"({"id":"c","channels":[{}]})", Failure{"missing field `id`", "{}"}},
        {R"({"id":"c","uptime":12.0})", Failure{"invalid type: floating point `12.0`, expected u64", "12.0"}},
        {R"({"id":"c","uptime":-1})", Failure{"invalid value: integer `-1`, expected u64", "-1"}},
        {R"({"id":"c","uptime":"12"})", Failure{"invalid type: string \"12\", expected u64", "\"12\""}},
        {R"({"id":"c","name":null,"name":"x"})", Failure{"duplicate field `name`", "\"name\"", true}},
        {R"({"id":"c","name":"x","name":null})", Failure{"duplicate field `name`", "\"name\"", true}},
        {R"(true)", Failure{"invalid type: boolean `true`, expected struct ProtectCameraFull"}},
        {R"({"id":"c"} x)", Failure{"trailing characters", "x"}},
    });
}

// The array form has 32 places, and places 22 and 27 are defaulted while places 1, 21, 23, 28 and
// 31 are not. An array that ends just before a defaulted place has that place filled and fails at
// the next one. For example, values(22) holds places 0 to 21, place 22 is filled, and the error
// names 23. Ending before a place that is not defaulted names that place itself.
TEST(ProtectCameraFullRecord, ArrayFormSkipsOnlyDefaultedPlaces) {
    // Builds an n-element array with the id "c" at place 0, false at place 22, [] at place 27 and
    // null everywhere else.
    auto values = [](int n) {
        std::string s = "[\"c\"";
        for (int i = 1; i < n; ++i) s += (i == 22) ? ",false" : (i == 27) ? ",[]" : ",null";
        return s + "]";
    };
    // The expected failure for an array whose reading stopped at place n; 32 is the full place
    // count.
    auto length = [](int n) {
        return Failure{"invalid length " + std::to_string(n) +
                       ", expected struct ProtectCameraFull with 32 elements"};
    };
    check_cases<ProtectCameraFull>({
        {R"(["c"])", length(1)},
        {values(21), length(21)},
        {values(22), length(23)},
        {values(23), length(23)},
        {values(27), length(28)},
        {values(28), length(28)},
        {values(31), length(31)},
        {values(32), ProtectCameraFull{.id = "c"}},
    });
}

// {"id":0} equals a value-initialised CameraChannel, since id defaults to zero and the other
// fields to absent. u32 fields take 0 to 4294967295. One more than that, a negative number, a
// float or a string each fail. The array form needs nine places.
TEST(CameraNestedRecords, ChannelStatsAndSettings) {
    check_cases<CameraChannel>({
        {R"({"id":0})", CameraChannel{}},
        {R"({"id":4294967295,"width":4294967295,"fps":0})",
         CameraChannel{.id = 4294967295u, .width = 4294967295u, .fps = 0}},
        {R"({"id":-1})", Failure{"invalid value: integer `-1`, expected u32", "-1"}},
        {R"({"id":4294967296})", Failure{"invalid value: integer `4294967296`, expected u32", "4294967296"}},
        {R"({"id":1.0})", Failure{"invalid type: floating point `1.0`, expected u32", "1.0"}},
        {R"({"id":"1"})", Failure{"invalid type: string \"1\", expected u32", "\"1\""}},
        {R"({"name":"x"})", Failure{"missing field `id`"}},
        {"[1,null,null,null,null,null,null,null]",
         Failure{"invalid length 8, expected struct CameraChannel with 9 elements"}},
    });
    // WifiStats fields are i32: the minimum reads, 2147483648 fails, and the array form needs four
    // places.
    check_cases<WifiStats>({
        {R"({"signalQuality":-2147483648,"signalStrength":-60})",
         WifiStats{.signal_quality = -2147483648, .signal_strength = -60}},
        {R"({"signalStrength":2147483648})",
         Failure{"invalid value: integer `2147483648`, expected i32", "2147483648"}},
        {"[1,2,3]", Failure{"invalid length 3, expected struct WifiStats with 4 elements"}},
    });
    // rate is a double and takes the integer 5, while used is a u64 and refuses 5.0.
    check_cases<StorageStats>({
        {R"({"rate":5})", StorageStats{.rate = 5.0}},
        {R"({"used":5.0})", Failure{"invalid type: floating point `5.0`, expected u64", "5.0"}},
    });
    // Null wifi reads as absent, while {} makes it present with defaults. The unknown key x is
    // skipped, and an error inside storage fails the whole CameraStats. The array form needs two
    // places.
    check_cases<CameraStats>({
        {R"({"wifi":null})", CameraStats{}},
        {R"({"wifi":{},"x":{"y":1}})", CameraStats{.wifi = WifiStats{}}},
        {R"({"storage":{"used":"1"}})", Failure{"invalid type: string \"1\", expected u64", "\"1\""}},
        {"[null]", Failure{"invalid length 1, expected struct CameraStats with 2 elements"}},
    });
    // Duplicate detection counts a null occurrence, and none of the seven places is defaulted, so
    // six elements fail.
    check_cases<WifiConnectionState>({
        {R"({"ssid":null,"ssid":"x"})", Failure{"duplicate field `ssid`", "\"ssid\"", true}},
        {R"([1,2,3,4,"s","ap","good"])", WifiConnectionState{1, 2, 3, 4, "s", "ap", "good"}},
        {R"([1,2,3,4,"s","ap"])",
         Failure{"invalid length 6, expected struct WifiConnectionState with 7 elements"}},
    });
    // enableMotionDetection is optional, so null reads as absent, but a string is still refused;
    // the array form needs two places.
    check_cases<RecordingSettings>({
        {R"({"enableMotionDetection":null})", RecordingSettings{}},
        {R"({"enableMotionDetection":"true"})",
         Failure{"invalid type: string \"true\", expected a boolean", "\"true\""}},
        {R"(["always"])", Failure{"invalid length 1, expected struct RecordingSettings with 2 elements"}},
    });
}

}  // namespace
}  // namespace quarn::api
