// Text views of one camera: the integration view and the full view of the direct API.
#include <gtest/gtest.h>

#include "api/types/camera_full_records.hpp"
#include "api/types/camera_records.hpp"
#include "commands/protect/protect_detail.hpp"
#include "commands/protect/protect_full_detail.hpp"
#include "support/records_from_json.hpp"

namespace quarn::commands {
namespace {

using quarn::testing::record_from_json;

TEST(CameraDetailText, RowsFeaturesAndAbsentValues) {
    struct Case {
        const char* name;
        const char* body;
        const char* text;
    };
    // The full record shows features in a fixed order (HDR before LED, whatever order the flags
    // arrive in) and detect types in the order received. With only an id, the title falls back to
    // "Camera" and the Features and Detects rows vanish. An empty name gives an empty title line,
    // a MAC that does not parse is shown unchanged, empty featureFlags add no rows, and a false
    // mic reads "disabled". The expected text drops the escape sequence from the name and turns
    // the newline in the state into a space.
    const Case cases[] = {
        {"full record: MAC formatted, features in fixed order, detects as received",
         R"({"id":"a1","name":"Door","mac":"0E-5A-30-0A-0B-01","state":"CONNECTED","modelKey":"camera",
             "isMicEnabled":true,"videoMode":"default","featureFlags":{"hasLedStatus":true,"hasHdr":true,
             "smartDetectTypes":["person","vehicle"]}})",
         "Door\n"
         "  ID:          a1\n"
         "  MAC:         0e:5a:30:0a:0b:01\n"
         "  State:       CONNECTED\n"
         "  Model:       camera\n"
         "  Video mode:  default\n"
         "  Mic:         enabled\n"
         "  Features:    HDR, LED\n"
         "  Detects:     person, vehicle"},
        {"nothing but the id: dashes, no feature rows, title Camera", R"({"id":"b2"})",
         "Camera\n"
         "  ID:          b2\n"
         "  MAC:         -\n"
         "  State:       -\n"
         "  Model:       -\n"
         "  Video mode:  -\n"
         "  Mic:         -"},
        {"empty name, odd MAC, flags all false",
         R"({"id":"c3","name":"","mac":"abc","isMicEnabled":false,"featureFlags":{}})",
         "\n"
         "  ID:          c3\n"
         "  MAC:         abc\n"
         "  State:       -\n"
         "  Model:       -\n"
         "  Video mode:  -\n"
         "  Mic:         disabled"},
        {"control characters from the controller are neutralised",
         R"({"id":"d4","name":"Evil\u001b[2J","state":"UP\nDOWN"})",
         "Evil\n"
         "  ID:          d4\n"
         "  MAC:         -\n"
         "  State:       UP DOWN\n"
         "  Model:       -\n"
         "  Video mode:  -\n"
         "  Mic:         -"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each body is parsed into a ProtectCamera. The expected text has no trailing newline.
        EXPECT_EQ(camera_detail_text(record_from_json<api::ProtectCamera>(c.body), false), c.text);
    }
}

TEST(CameraDetailText, ColourBoldTitleDimLabelsPlainValues) {
    const auto camera = record_from_json<api::ProtectCamera>(R"({"id":"a1","name":"Door"})");
    const std::string text = camera_detail_text(camera, true);
    // The label padding lies inside the dim span, followed by two plain spaces, as in the
    // full-detail labels. Without colour, no escape character appears anywhere.
    EXPECT_TRUE(text.starts_with("\x1b[1mDoor\x1b[0m\n  \x1b[2mID:        \x1b[0m  a1\n")) << text;
    EXPECT_EQ(camera_detail_text(camera, false).find('\x1b'), std::string::npos);
}

// Type prefers marketName over type. 90061 s is 86400 + 3600 + 60 + 1, shown as "1d 1h 1m" with
// the seconds dropped. Storage uses 1024-based units: 20000000000 bytes give 18.6 GB, 900000000
// give 858.3 MB, and 1024 gives 1.0 KB. A missing side shows "-", and the row appears when either
// side is present. WiFi always shows SSID, AP and Status, and adds Quality and Signal only when
// set. Channel names pad to 8 columns, resolution needs both width and height, and 1999 bitrate
// reads "1kbps".
TEST(CameraFullDetailText, SectionsAndOptionalRows) {
    struct Case {
        const char* name;
        const char* body;
        const char* text;
    };
    const Case cases[] = {
        {"everything: market name, uptime, storage, wifi and channels",
         R"({"id":"f1","name":"Garden","mac":"0E5A30000002","host":"10.2.0.21","state":"CONNECTED",
             "type":"QCAM DOME 2","marketName":"QCam-Dome","firmwareVersion":"4.69.55","uptime":90061,
             "isRecording":true,"isDark":false,"videoCodec":"h264","currentResolution":"4K","hdrType":"auto",
             "hqBytesPerDay":20000000000,"lqBytesPerDay":900000000,
             "wifiConnectionState":{"signalQuality":80,"signalStrength":-61,"ssid":"Home-IoT","apName":"Garden AP",
                                    "connectivity":"wifi"},
             "channels":[{"id":0,"name":"High","width":2688,"height":1512,"fps":30,"bitrate":1999,"isRtspEnabled":true},
                         {"id":1,"name":"VeryLongName","width":640,"fps":15,"isRtspEnabled":false},{"id":2}]})",
         "Garden\n"
         "  ID:          f1\n"
         "  MAC:         0e:5a:30:00:00:02\n"
         "  IP:          10.2.0.21\n"
         "  State:       CONNECTED\n"
         "  Type:        QCam-Dome\n"
         "  Firmware:    4.69.55\n"
         "  Uptime:      1d 1h 1m\n"
         "  Codec:       h264\n"
         "  Resolution:  4K\n"
         "  HDR:         auto\n"
         "  Recording:   yes\n"
         "  Dark:        no\n"
         "  Storage:     18.6 GB HQ / 858.3 MB LQ per day\n"
         "\n"
         "  WiFi\n"
         "    SSID:        Home-IoT\n"
         "    AP:          Garden AP\n"
         "    Quality:     80%\n"
         "    Signal:      -61 dBm\n"
         "    Status:      wifi\n"
         "\n"
         "  Channels\n"
         "    High     2688x1512 @ 30fps 1kbps (RTSP on)\n"
         "    VeryLongName - @ 15fps - (RTSP off)\n"
         "    -        - @ - - (-)"},
        {"bare record: type falls back, no uptime/storage/sections",
         R"({"id":"f2","type":"QCAM","isDark":true})",
         "Camera\n"
         "  ID:          f2\n"
         "  MAC:         -\n"
         "  IP:          -\n"
         "  State:       -\n"
         "  Type:        QCAM\n"
         "  Firmware:    -\n"
         "  Codec:       -\n"
         "  Resolution:  -\n"
         "  HDR:         -\n"
         "  Recording:   -\n"
         "  Dark:        yes"},
        {"only LQ storage; wifi without signal values",
         R"({"id":"f3","name":"","lqBytesPerDay":1024,"wifiConnectionState":{}})",
         "\n"
         "  ID:          f3\n"
         "  MAC:         -\n"
         "  IP:          -\n"
         "  State:       -\n"
         "  Type:        -\n"
         "  Firmware:    -\n"
         "  Codec:       -\n"
         "  Resolution:  -\n"
         "  HDR:         -\n"
         "  Recording:   -\n"
         "  Dark:        -\n"
         "  Storage:     - HQ / 1.0 KB LQ per day\n"
         "\n"
         "  WiFi\n"
         "    SSID:        -\n"
         "    AP:          -\n"
         "    Status:      -"},
    };
    // Uptime, Storage and the WiFi and Channels sections appear only when their data is present.
    // Without a name, the title is "Camera"; an empty name gives an empty first line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(camera_full_detail_text(record_from_json<api::ProtectCameraFull>(c.body), false), c.text);
    }
}

TEST(CameraFullDetailText, ColourOnHeadingsAndLabelsOnly) {
    const auto camera = record_from_json<api::ProtectCameraFull>(
        R"({"id":"f1","name":"G","wifiConnectionState":{"signalStrength":-61},"channels":[{"id":0}]})");
    // Section headings are bold. Nested labels are dimmed with their padding inside the span and
    // keep the four-space indent outside it.
    const std::string text = camera_full_detail_text(camera, true);
    EXPECT_NE(text.find("\n  \x1b[1mWiFi\x1b[0m\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n    \x1b[2mSignal:    \x1b[0m  -61 dBm\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n  \x1b[1mChannels\x1b[0m\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace quarn::commands
