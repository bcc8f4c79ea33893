// The camera list tables: widths from the data, fixed columns, rules and colour.
#include <gtest/gtest.h>

#include "api/types/camera_full_records.hpp"
#include "api/types/camera_records.hpp"
#include "commands/protect/protect_tables.hpp"
#include "support/records_from_json.hpp"

namespace quarn::commands {
namespace {

using quarn::testing::record_from_json;

// Only the first column follows the data: a 12-character name widens it, so the rule grows from 63
// to 71, while MAC, State and ID keep fixed widths. The MAC is printed lower case with colons, a
// missing name or MAC prints "-", and rows end at the ID without the header's trailing padding.
TEST(CamerasTable, Layout) {
    struct Case {
        const char* name;
        const char* body;
        std::string text;
    };
    const Case cases[] = {
        {"no cameras: header and a rule of 63", "[]",
         "Name   MAC                 State        ID                        \n" + std::string(63, '-')},
        {"a 12-character name makes the first column 14 wide",
         R"([{"id":"5f3a9c2e1b7d4e6f8a0b1c2d","name":"Front Door 2","mac":"0E5A30000001","state":"CONNECTED"},
             {"id":"x","state":"DISCONNECTED"}])",
         "Name           MAC                 State        ID                        \n" +
             std::string(71, '-') +
             "\n"
             " Front Door 2  0e:5a:30:00:00:01   CONNECTED    5f3a9c2e1b7d4e6f8a0b1c2d\n"
             " -             -                   DISCONNECTED x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cameras_table_text(record_from_json<std::vector<api::ProtectCamera>>(c.body), false),
                  c.text);
    }
}

// Only the exact "CONNECTED" turns green and "DISCONNECTED" red, and the lower-case "connected"
// stays plain. Padding to the twelve-wide state column sits inside the colour codes, so each
// dimmed ID starts where it would in plain text; names are bold.
TEST(CamerasTable, ColouredStatesKeepTheirColumn) {
    const auto cameras = record_from_json<std::vector<api::ProtectCamera>>(
        R"([{"id":"a","name":"A","mac":"m","state":"CONNECTED"},{"id":"b","name":"B","mac":"m","state":"DISCONNECTED"},
            {"id":"c","name":"C","mac":"m","state":"connected"}])");
    const std::string text = cameras_table_text(cameras, true);
    EXPECT_TRUE(text.starts_with("\x1b[1mName   MAC")) << text;
    EXPECT_NE(text.find("\x1b[2m" + std::string(63, '-') + "\x1b[0m"), std::string::npos);
    EXPECT_NE(text.find("\x1b[32mCONNECTED   \x1b[39m \x1b[2ma\x1b[0m"), std::string::npos) << text;
    EXPECT_NE(text.find("\x1b[31mDISCONNECTED\x1b[39m \x1b[2mb\x1b[0m"), std::string::npos) << text;
    EXPECT_NE(text.find(" connected    \x1b[2mc"), std::string::npos) << text;
    EXPECT_NE(text.find(" \x1b[1mA    \x1b[0m \x1b[2mm"), std::string::npos) << text;
}

// Name and Type widen with the data: "Garden" adds 2 to Name and "QCam-Dome" adds 5 to Type, so
// the rule grows from 77 to 84. marketName wins over type, which "b" falls back to; WiFi shows
// signalQuality with a percent sign, Recording prints yes or no, and anything missing prints "-".
TEST(CamerasFullTable, Layout) {
    struct Case {
        const char* name;
        const char* body;
        std::string text;
    };
    const Case cases[] = {
        {"no cameras: a rule of 77", "[]",
         "Name   Type   IP               State        FW         Recording    WiFi\n" + std::string(77, '-')},
        {"market name preferred, wifi quality, dashes",
         R"([{"id":"a","name":"Garden","type":"QCAM DOME 2","marketName":"QCam-Dome","host":"10.2.0.21",
              "state":"CONNECTED","firmwareVersion":"4.69.55","isRecording":true,
              "wifiConnectionState":{"signalQuality":68}},
             {"id":"b","type":"QCAM","isRecording":false,"wifiConnectionState":{}},
             {"id":"c"}])",
         "Name     Type        IP               State        FW         Recording    WiFi\n" +
             std::string(84, '-') +
             "\n"
             " Garden  QCam-Dome   10.2.0.21        CONNECTED    4.69.55    yes          68%\n"
             " -       QCAM        -                -            -          no           -\n"
             " -       -           -                -            -          -            -"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cameras = record_from_json<std::vector<api::ProtectCameraFull>>(c.body);
        EXPECT_EQ(cameras_full_table_text(cameras, false), c.text);
    }
}

}  // namespace
}  // namespace quarn::commands
