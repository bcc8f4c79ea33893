// JSON rows and objects of the camera commands, built from controller bodies, and their keys
// against the command schema.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <set>

#include "api/types/camera_full_records.hpp"
#include "api/types/camera_records.hpp"
#include "commands/protect/protect_full_rows.hpp"
#include "commands/protect/protect_rows.hpp"
#include "commands/protect/protect_streams.hpp"
#include "schema/command_meta.hpp"
#include "support/records_from_json.hpp"

namespace quarn::commands {
namespace {

using quarn::testing::record_from_json;

// Each body goes through both builders, and the detail object must equal the row plus
// feature_flags, checked by erasing that key and comparing with the same row text. The MAC stays
// exactly as sent, every row key is printed as null when absent, flags missing from the body such
// as hasMic show as false, and hasLedStatus is not carried at all.
TEST(CameraRows, KeysRawMacNullsAndFlags) {
    struct Case {
        const char* name;
        const char* body;
        const char* row;
        // The string "null" is expected when the body has no featureFlags at all, unlike an empty
        // featureFlags object.
        const char* flags;  // the detail object's feature_flags
    };
    const Case cases[] = {
        {"everything present, MAC kept as sent",
         R"({"id":"a1","name":"Door","mac":"0E-5A-30-00-00-01","state":"CONNECTED","modelKey":"camera",
             "isMicEnabled":false,"videoMode":"default","featureFlags":{"hasHdr":true,"hasLedStatus":true,
             "smartDetectTypes":["person","vehicle"],"videoModes":["default"]}})",
         R"({"id":"a1","mac":"0E-5A-30-00-00-01","mic_enabled":false,"model_key":"camera","name":"Door","state":"CONNECTED","video_mode":"default"})",
         R"({"has_hdr":true,"has_mic":false,"has_speaker":false,"smart_detect_types":["person","vehicle"],"video_modes":["default"]})"},
        {"only the id", R"({"id":"b2"})",
         R"({"id":"b2","mac":null,"mic_enabled":null,"model_key":null,"name":null,"state":null,"video_mode":null})",
         "null"},
        {"empty flags are an object of false flags and empty lists",
         R"({"id":"c3","name":null,"featureFlags":{}})",
         R"({"id":"c3","mac":null,"mic_enabled":null,"model_key":null,"name":null,"state":null,"video_mode":null})",
         R"({"has_hdr":false,"has_mic":false,"has_speaker":false,"smart_detect_types":[],"video_modes":[]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto camera = record_from_json<api::ProtectCamera>(c.body);
        EXPECT_EQ(camera_row(camera).dump(), c.row);
        auto detail = camera_detail_json(camera);
        EXPECT_EQ(detail["feature_flags"].dump(), c.flags);
        detail.erase("feature_flags");
        EXPECT_EQ(detail.dump(), c.row);
    }
}

// total must equal the number of rows, and a size of 2 checks that the document holds no key
// besides items and total.
TEST(CameraRows, ListDocumentHoldsItemsAndTotalOnly) {
    EXPECT_EQ(camera_list_document(camera_rows({})).dump(), R"({"items":[],"total":0})");
    const auto cameras =
        record_from_json<std::vector<api::ProtectCamera>>(R"([{"id":"x"},{"id":"y","name":"Y"}])");
    const auto document = camera_list_document(camera_rows(cameras));
    EXPECT_EQ(document["total"], 2);
    // The items keep the input order: "x" first, then "y".
    EXPECT_EQ(document["items"][0]["id"], "x");
    EXPECT_EQ(document["items"][1]["name"], "Y");
    EXPECT_EQ(document.size(), 2u);
}

// The second channel carries only an id, to show a channel whose other keys all print as null;
// featureFlags lacks hasHdr, which then appears as false.
constexpr const char* full_camera = R"({
  "id":"f1","name":"Garden","mac":"0E5A30000002","host":"10.2.0.21","state":"CONNECTED",
  "type":"QCAM DOME 2","marketName":"QCam-Dome","firmwareVersion":"4.69.55","uptime":90061,
  "isRecording":true,"isMotionDetected":false,"isDark":false,"videoCodec":"h264",
  "currentResolution":"4K","hdrType":"auto","isMicEnabled":true,"hqBytesPerDay":2000,
  "lqBytesPerDay":900,
  "channels":[{"id":0,"name":"High","enabled":true,"width":2688,"height":1512,"fps":30,
               "bitrate":1999,"isRtspEnabled":true,"rtspAlias":"abc"},{"id":1}],
  "wifiConnectionState":{"channel":6,"frequency":2437,"signalQuality":68,"signalStrength":-61,
                         "ssid":"Home-IoT","apName":"Garden AP","connectivity":"wifi"},
  "recordingSettings":{"mode":"always","enableMotionDetection":true},
  "featureFlags":{"hasMic":true,"hasLedStatus":true}
})";

// The row keeps "type" even though marketName is present, and carries only five wifi keys, without
// channel or frequency; an empty wifiConnectionState gives an object of nulls, while an absent one
// gives null.
TEST(CameraFullRows, RowKeepsTypeAloneAndShortWifi) {
    const auto camera = record_from_json<api::ProtectCameraFull>(full_camera);
    EXPECT_EQ(
        camera_full_row(camera).dump(),
        R"({"codec":"h264","firmware":"4.69.55","id":"f1","ip":"10.2.0.21","mac":"0E5A30000002","name":"Garden",)"
        R"("recording":true,"resolution":"4K","state":"CONNECTED","type":"QCAM DOME 2","uptime":90061,)"
        R"("wifi":{"ap_name":"Garden AP","connectivity":"wifi","signal_quality":68,"signal_strength":-61,"ssid":"Home-IoT"}})");
    const auto bare = record_from_json<api::ProtectCameraFull>(R"({"id":"f2","wifiConnectionState":{}})");
    EXPECT_EQ(
        camera_full_row(bare).dump(),
        R"({"codec":null,"firmware":null,"id":"f2","ip":null,"mac":null,"name":null,"recording":null,)"
        R"("resolution":null,"state":null,"type":null,"uptime":null,)"
        R"("wifi":{"ap_name":null,"connectivity":null,"signal_quality":null,"signal_strength":null,"ssid":null}})");
    EXPECT_EQ(camera_full_row(record_from_json<api::ProtectCameraFull>(R"({"id":"f3"})"))["wifi"], nullptr);
    // camera_full_rows yields one row for each camera passed.
    EXPECT_EQ(camera_full_rows(std::vector{camera, bare}).size(), 2u);
}

// The detail adds channels with their id dropped and rtspAlias and isRtspEnabled renamed,
// recording_settings with enableMotionDetection as motion_detection, the longer wifi object with
// channel and frequency, and market_name beside type.
TEST(CameraFullRows, DetailObjectCarriesEveryKey) {
    const auto camera = record_from_json<api::ProtectCameraFull>(full_camera);
    EXPECT_EQ(
        camera_full_detail_json(camera).dump(),
        R"({"channels":[{"bitrate":1999,"enabled":true,"fps":30,"height":1512,"name":"High","rtsp_alias":"abc",)"
        R"("rtsp_enabled":true,"width":2688},{"bitrate":null,"enabled":null,"fps":null,"height":null,"name":null,)"
        R"("rtsp_alias":null,"rtsp_enabled":null,"width":null}],"codec":"h264","dark":false,)"
        R"("feature_flags":{"has_hdr":false,"has_mic":true,"has_speaker":false,"smart_detect_types":[],"video_modes":[]},)"
        R"("firmware":"4.69.55","hdr":"auto","hq_bytes_per_day":2000,"id":"f1","ip":"10.2.0.21",)"
        R"("lq_bytes_per_day":900,"mac":"0E5A30000002","market_name":"QCam-Dome","mic_enabled":true,)"
        R"("motion_detected":false,"name":"Garden","recording":true,)"
        R"("recording_settings":{"mode":"always","motion_detection":true},"resolution":"4K",)"
        R"("state":"CONNECTED","type":"QCAM DOME 2","uptime":90061,)"
        R"("wifi":{"ap_name":"Garden AP","channel":6,"connectivity":"wifi","frequency":2437,)"
        R"("signal_quality":68,"signal_strength":-61,"ssid":"Home-IoT"}})");
    // With only an id, channels is an empty array rather than null, and every other key is still
    // present as null.
    EXPECT_EQ(
        camera_full_detail_json(record_from_json<api::ProtectCameraFull>(R"({"id":"z"})")).dump(),
        R"({"channels":[],"codec":null,"dark":null,"feature_flags":null,"firmware":null,"hdr":null,)"
        R"("hq_bytes_per_day":null,"id":"z","ip":null,"lq_bytes_per_day":null,"mac":null,"market_name":null,)"
        R"("mic_enabled":null,"motion_detected":null,"name":null,"recording":null,"recording_settings":null,)"
        R"("resolution":null,"state":null,"type":null,"uptime":null,"wifi":null})");
}

}  // namespace
}  // namespace quarn::commands

namespace quarn::commands {
namespace {

// A set makes the comparison independent of field order and collapses repeated names.
template <std::size_t N>
std::set<std::string> names(const std::array<schema::OutputField, N>& fields) {
    std::set<std::string> out;
    for (const auto& field : fields) out.emplace(field.name);
    return out;
}

// Only top-level keys are collected; nested objects such as wifi are not inspected.
std::set<std::string> keys(const nlohmann::json& object) {
    std::set<std::string> out;
    for (const auto& [key, value] : object.items()) out.insert(key);
    return out;
}

// What the command schema tells agents matches what the commands print.
TEST(ProtectOutputKeys, MatchTheCommandSchema) {
    // Only the id is filled, so the check relies on every key being printed even when its value is
    // null.
    const api::ProtectCamera camera{.id = "a"};
    EXPECT_EQ(keys(camera_row(camera)), names(schema::fields::protect_cameras_list));
    EXPECT_EQ(keys(camera_detail_json(camera)), names(schema::fields::protect_cameras_show));
    const std::vector<std::string> words{"high"};
    // An empty not-created list and an empty stream map must still produce every key the schema
    // announces.
    EXPECT_EQ(keys(create_result_json("a", words, {}, {})), names(schema::fields::protect_rtsps_create));
    EXPECT_EQ(keys(delete_result("a", words).to_json()), names(schema::fields::protect_rtsps_delete));
}

}  // namespace
}  // namespace quarn::commands
