// The protect commands end to end: the real binary against the simulated controller, with
// exact tables and detail views, JSON documents, the Protect login of --full (cookie and CSRF
// header read back from the request log, the password never shown), camera lookup failures,
// stream qualities, and the consent that deleting streams needs (also at a terminal).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "sim/sim.hpp"
#include "support/config_home.hpp"
#include "support/run_process.hpp"
#include "support/scoped_env.hpp"
#include "support/tmux_session.hpp"

namespace quarn::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using json = nlohmann::json;

const std::string cameras_path = "/proxy/protect/integration/v1/cameras";
const std::string direct_cameras_path = "/proxy/protect/api/cameras";
const std::string login_path = "/api/auth/login";
const std::string front_door_id = "650000070000000000000001";
const std::string backyard_id = "650000070000000000000002";
const std::string garage_id = "650000070000000000000003";
const std::string garage_streams = cameras_path + "/" + garage_id + "/rtsps-stream";

const std::string cameras_table =
    "Name         MAC                 State        ID                        \n" + std::string(69, '-') +
    "\n"
    " Front Door  0e:5a:30:00:00:01   CONNECTED    650000070000000000000001\n"
    " Backyard    0e:5a:30:00:00:02   CONNECTED    650000070000000000000002\n"
    " Garage      0e:5a:30:00:00:03   CONNECTED    650000070000000000000003\n"
    " Driveway    0e:5a:30:00:00:04   DISCONNECTED 650000070000000000000004\n";

const std::string cameras_full_table =
    "Name         Type          IP               State        FW         Recording    WiFi\n" +
    std::string(90, '-') +
    "\n"
    " Front Door  QCam-Turret   10.2.0.20        CONNECTED    4.69.55    yes          -\n"
    " Backyard    QCam-Dome     10.2.0.21        CONNECTED    4.69.55    yes          68%\n"
    " Garage      QCam-Turret   10.2.0.22        CONNECTED    4.69.55    yes          -\n"
    " Driveway    QCam-Dome     10.2.0.23        DISCONNECTED 4.69.55    no           -\n";

const std::string backyard_full_view =
    "Backyard\n"
    "  ID:          650000070000000000000002\n"
    "  MAC:         0e:5a:30:00:00:02\n"
    "  IP:          10.2.0.21\n"
    "  State:       CONNECTED\n"
    "  Type:        QCam-Dome\n"
    "  Firmware:    4.69.55\n"
    "  Uptime:      1d 0h 0m\n"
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
    "    Quality:     68%\n"
    "    Signal:      -61 dBm\n"
    "    Status:      wifi\n"
    "\n"
    "  Channels\n"
    "    High     2688x1512 @ 30fps 10000kbps (RTSP on)\n"
    "    Medium   1280x720 @ 30fps 2500kbps (RTSP off)\n"
    "    Low      640x360 @ 15fps 625kbps (RTSP off)\n";

// The JSON error object: the last line of standard error.
json error_object(const std::string& err) {
    std::string text = err;
    if (text.ends_with('\n')) text.pop_back();
    const auto newline = text.rfind('\n');
    return json::parse(newline == std::string::npos ? text : text.substr(newline + 1))["error"];
}

class ProtectE2E : public ::testing::Test {
  protected:
    explicit ProtectE2E(sim::SimOptions options = {}) : sim_(std::move(options)) {}

    ProcessResult quarn(std::vector<std::string> args,
                        std::map<std::string, std::optional<std::string>> env = {}) {
        ProcessOptions options;
        options.env = {{"QUARN_HOST", sim_.url()}, {"QUARN_API_KEY", sim_.options().api_key}};
        options.env.merge(env);
        return run_quarn(args, home_.path(), options);
    }

    // With the sim's user name and password in the environment, as a user would keep them.
    ProcessResult quarn_logged_in(std::vector<std::string> args) {
        return quarn(std::move(args), {{"QUARN_USERNAME", sim_.options().username},
                                       {"QUARN_PASSWORD", sim_.options().password}});
    }

    // Every output of a run is free of the password.
    void expect_no_password(const ProcessResult& result) {
        EXPECT_THAT(result.out, Not(HasSubstr(sim_.options().password)));
        EXPECT_THAT(result.err, Not(HasSubstr(sim_.options().password)));
    }

    // The paths of the logged requests, in order.
    std::vector<std::string> request_paths() const {
        std::vector<std::string> paths;
        for (const auto& request : sim_.requests()) paths.push_back(request.method + " " + request.target);
        return paths;
    }

    // The login and each direct request carry the session exactly, and never the API key.
    void expect_session_requests(std::size_t direct_requests) {
        const auto logins = sim_.requests_to(login_path);
        ASSERT_EQ(logins.size(), 1u);
        EXPECT_EQ(logins[0].method, "POST");
        EXPECT_EQ(json::parse(logins[0].body),
                  (json{{"username", sim_.options().username}, {"password", sim_.options().password}}));
        EXPECT_EQ(logins[0].header("x-api-key"), std::nullopt);
        std::size_t seen = 0;
        for (const auto& request : sim_.requests()) {
            if (!request.path.starts_with(direct_cameras_path)) continue;
            ++seen;
            EXPECT_EQ(request.header("cookie"), "TOKEN=" + sim_.token());
            EXPECT_EQ(request.header("x-csrf-token"), sim_.csrf_token());
            EXPECT_EQ(request.header("x-api-key"), std::nullopt);
        }
        EXPECT_EQ(seen, direct_requests);
    }

    sim::Sim sim_;
    ConfigHome home_;
};

// ---- cameras list -----------------------------------------------------------------------------

TEST_F(ProtectE2E, ListTextJsonAndQuiet) {
    auto text = quarn({"protect", "cameras", "list", "-o", "text"});
    ASSERT_EQ(text.exit_code, 0) << text.err;
    EXPECT_EQ(text.out, cameras_table);
    EXPECT_EQ(text.err, "\n4 cameras\n");

    auto document = quarn({"protect", "cameras", "list"});
    ASSERT_EQ(document.exit_code, 0) << document.err;
    const json parsed = json::parse(document.out);
    EXPECT_EQ(parsed.size(), 2u) << "items and total only, no limit or offset";
    EXPECT_EQ(parsed["total"], 4);
    EXPECT_EQ(parsed["items"][1], (json{{"id", backyard_id},
                                        {"name", "Backyard"},
                                        {"mac", "0E5A30000002"},
                                        {"state", "CONNECTED"},
                                        {"model_key", "camera"},
                                        {"mic_enabled", false},
                                        {"video_mode", "default"}}));
    EXPECT_TRUE(document.out.starts_with("{\n  \"items\": [\n    {\n      \"id\": ")) << document.out;
    EXPECT_EQ(document.err, "\n4 cameras\n");

    auto quiet = quarn({"protect", "cameras", "list", "--json", "--quiet"});
    EXPECT_EQ(quiet.out, document.out);
    EXPECT_EQ(quiet.err, "");
}

TEST_F(ProtectE2E, ListWithoutCameras) {
    sim_.with_fixtures([](sim::Fixtures& f) { f.cameras = sim::Json::array(); });
    auto text = quarn({"protect", "cameras", "list", "-o", "text"});
    EXPECT_EQ(text.out, "Name   MAC                 State        ID                        \n" +
                            std::string(63, '-') + "\n");
    EXPECT_EQ(text.err, "\n0 cameras\n");
    auto document = quarn({"protect", "cameras", "list", "--json"});
    EXPECT_EQ(document.out, "{\n  \"items\": [],\n  \"total\": 0\n}\n");
    EXPECT_EQ(document.err, "\n0 cameras\n");
}

TEST_F(ProtectE2E, ListColoursOnATerminalOnly) {
    ProcessOptions options;
    options.env = {{"QUARN_HOST", sim_.url()}, {"QUARN_API_KEY", sim_.options().api_key}};
    options.stdout_mode = StdoutMode::Terminal;
    auto result = run_quarn({"protect", "cameras", "list", "-o", "text"}, home_.path(), options);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("\x1b[1mName "));
    EXPECT_THAT(result.out, HasSubstr("\x1b[32mCONNECTED   \x1b[39m \x1b[2m650000070000000000000001\x1b[0m"));
    EXPECT_THAT(result.out, HasSubstr("\x1b[31mDISCONNECTED\x1b[39m \x1b[2m650000070000000000000004\x1b[0m"));
}

// ---- cameras list --full ----------------------------------------------------------------------

TEST_F(ProtectE2E, ListFullLogsInAndSendsTheSession) {
    auto text = quarn_logged_in({"protect", "cameras", "list", "--full", "-o", "text"});
    ASSERT_EQ(text.exit_code, 0) << text.err;
    EXPECT_EQ(text.out, cameras_full_table);
    EXPECT_EQ(text.err, "\n4 cameras\n");
    expect_no_password(text);
    expect_session_requests(1);
    EXPECT_EQ(request_paths(),
              (std::vector<std::string>{"POST " + login_path, "GET " + direct_cameras_path}));

    sim_.clear_requests();
    auto document = quarn_logged_in({"protect", "cameras", "list", "--full", "--json"});
    ASSERT_EQ(document.exit_code, 0) << document.err;
    expect_no_password(document);
    const json parsed = json::parse(document.out);
    EXPECT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed["total"], 4);
    EXPECT_EQ(parsed["items"][1], (json{{"id", backyard_id},
                                        {"name", "Backyard"},
                                        {"mac", "0E5A30000002"},
                                        {"ip", "10.2.0.21"},
                                        {"state", "CONNECTED"},
                                        {"type", "QCAM TURRET 2"},
                                        {"firmware", "4.69.55"},
                                        {"recording", true},
                                        {"resolution", "4K"},
                                        {"codec", "h264"},
                                        {"uptime", 86401},
                                        {"wifi",
                                         {{"ssid", "Home-IoT"},
                                          {"ap_name", "Garden AP"},
                                          {"signal_quality", 68},
                                          {"signal_strength", -61},
                                          {"connectivity", "wifi"}}}}));
    EXPECT_EQ(parsed["items"][3]["uptime"], nullptr);
    EXPECT_EQ(parsed["items"][0]["wifi"], nullptr);
}

TEST_F(ProtectE2E, FullNeedsCredentialsAndAWorkingLogin) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::map<std::string, std::optional<std::string>> env;
        int exit_code;
        std::string err;  // exact, or the start of the error object's message when `kind` is given
        const char* kind;
        bool login_sent;
    };
    const std::string user_line =
        "Error: --full requires --username (or QUARN_USERNAME env var, or username in config)\n";
    const std::string password_line =
        "Error: --full requires --password (or QUARN_PASSWORD env var, or password in config)\n";
    const Case cases[] = {
        {"neither: only the user name is named",
         {"protect", "cameras", "list", "--full"},
         {},
         2,
         user_line,
         nullptr,
         false},
        {"no password",
         {"protect", "cameras", "show", "nothing", "--full"},
         {{"QUARN_USERNAME", "admin"}},
         2,
         password_line,
         nullptr,
         false},
        {"wrong password",
         {"--password", "not-the-one", "protect", "cameras", "list", "--full"},
         {{"QUARN_USERNAME", "admin"}},
         3,
         "Protect login failed: Authentication error: "
         "{\"code\":\"AUTHENTICATION_FAILED_INVALID_CREDENTIALS\"",
         "auth_error",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim_.clear_requests();
        auto result = quarn(c.args, c.env);
        EXPECT_EQ(result.exit_code, c.exit_code);
        EXPECT_EQ(result.out, "");
        if (c.kind == nullptr) {
            EXPECT_EQ(result.err, c.err);
        } else {
            const json error = error_object(result.err);
            EXPECT_EQ(error["kind"], c.kind);
            const std::string message = error["message"];
            EXPECT_TRUE(message.starts_with(c.err)) << message;
            EXPECT_TRUE(
                message.ends_with("\n  Hint: Check your API key. Generate one in Quarn Settings > API"))
                << message;
        }
        EXPECT_THAT(result.err, Not(HasSubstr("not-the-one")));
        EXPECT_EQ(sim_.requests_to(login_path).size(), c.login_sent ? 1u : 0u);
        EXPECT_TRUE(sim_.requests_to(cameras_path).empty()) << "no camera request after a failed login";
        EXPECT_TRUE(sim_.requests_to(direct_cameras_path).empty());
    }
}

// The login is never sent on to another host, and the message says so, naming the other
// origin only (no user info, path or query of the target).
TEST_F(ProtectE2E, FullLoginRedirectedToAnotherHostIsNotFollowed) {
    sim::Sim elsewhere;
    struct Case {
        int status;
        std::string location;
        std::string origin;
    };
    const Case cases[] = {
        {302, elsewhere.url() + "/api/auth/login", elsewhere.url()},
        {307, "https://operator:hunter2@login.example:8443/sso?session=abc", "https://login.example:8443"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        sim_.clear_requests();
        sim_.clear_faults();
        sim_.fault("POST", login_path, sim::Fault::redirect(c.status, c.location));
        auto result = quarn_logged_in({"protect", "cameras", "list", "--full"});
        EXPECT_EQ(result.exit_code, 5) << result.err;
        EXPECT_EQ(result.out, "");
        const json error = error_object(result.err);
        EXPECT_EQ(error["kind"], "api_error");
        EXPECT_EQ(error["message"], "Protect login failed: API error (" + std::to_string(c.status) +
                                        "): the controller redirected the login to another host (" +
                                        c.origin + "), which was not followed");
        EXPECT_THAT(result.err, Not(HasSubstr("hunter2")));
        EXPECT_THAT(result.err, Not(HasSubstr("session=abc")));
        expect_no_password(result);
        EXPECT_EQ(sim_.requests_to(login_path).size(), 1u);
        EXPECT_TRUE(sim_.requests_to(direct_cameras_path).empty());
    }
    EXPECT_TRUE(elsewhere.requests().empty());
}

// ---- cameras show -----------------------------------------------------------------------------

TEST_F(ProtectE2E, ShowByNameOrIdTextAndJson) {
    auto text = quarn({"protect", "cameras", "show", "FRONT door", "-o", "text"});
    ASSERT_EQ(text.exit_code, 0) << text.err;
    EXPECT_EQ(text.out,
              "Front Door\n"
              "  ID:          650000070000000000000001\n"
              "  MAC:         0e:5a:30:00:00:01\n"
              "  State:       CONNECTED\n"
              "  Model:       camera\n"
              "  Video mode:  default\n"
              "  Mic:         enabled\n"
              "  Features:    HDR, Mic, Speaker, LED\n"
              "  Detects:     person, vehicle\n");
    EXPECT_EQ(text.err, "");
    EXPECT_EQ(request_paths(),
              (std::vector<std::string>{"GET " + cameras_path, "GET " + cameras_path + "/" + front_door_id}));

    sim_.clear_requests();
    auto document = quarn({"protect", "cameras", "show", backyard_id});
    ASSERT_EQ(document.exit_code, 0) << document.err;
    EXPECT_EQ(
        json::parse(document.out),
        json::parse(
            R"({"id":"650000070000000000000002","name":"Backyard","mac":"0E5A30000002","state":"CONNECTED",
                              "model_key":"camera","mic_enabled":false,"video_mode":"default",
                              "feature_flags":{"has_hdr":false,"has_mic":true,"has_speaker":false,
                                               "smart_detect_types":["person","vehicle"],
                                               "video_modes":["default","highFps"]}})"));
    EXPECT_EQ(request_paths(), (std::vector<std::string>{"GET " + cameras_path + "/" + backyard_id}))
        << "an id needs no lookup";
}

TEST_F(ProtectE2E, ShowLookupFailures) {
    sim_.with_fixtures([](sim::Fixtures& f) {
        auto twin = f.cameras[2];
        twin["id"] = "650000070000000000000009";
        twin["name"] = " GARAGE ";
        f.cameras.push_back(twin);
    });
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exit_code;
        const char* kind;
        std::string message;
    };
    const Case cases[] = {
        {"unknown name",
         {"protect", "cameras", "show", "Attic"},
         4,
         "not_found",
         "Not found: Camera 'Attic'"},
        {"two cameras of the name",
         {"protect", "cameras", "show", "garage"},
         6,
         "conflict",
         "'garage' matches 2 cameras: 650000070000000000000003, 650000070000000000000009. Use the ID."},
        {"an id the controller does not know",
         {"protect", "cameras", "show", "ffffffffffffffffffffffff"},
         4,
         "not_found",
         ""},
        {"rtsps commands look up the same way",
         {"protect", "rtsps", "list", "Garage"},
         6,
         "conflict",
         "'Garage' matches 2 cameras: 650000070000000000000003, 650000070000000000000009. Use the ID."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = quarn(c.args);
        EXPECT_EQ(result.exit_code, c.exit_code);
        EXPECT_EQ(result.out, "");
        const json error = error_object(result.err);
        EXPECT_EQ(error["kind"], c.kind);
        if (!c.message.empty()) {
            EXPECT_EQ(error["message"], c.message);
        }
    }
}

TEST_F(ProtectE2E, ShowEncodesTheIdAsOnePathSegment) {
    sim_.with_fixtures([](sim::Fixtures& f) {
        auto odd = f.cameras[0];
        odd["id"] = "cam/1?x=#";
        odd["name"] = "Odd";
        f.cameras.push_back(odd);
    });
    auto result = quarn({"protect", "cameras", "show", "odd", "--json"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(json::parse(result.out)["id"], "cam/1?x=#");
    EXPECT_EQ(sim_.requests().back().target, cameras_path + "/cam%2F1%3Fx%3D%23");
}

TEST_F(ProtectE2E, ShowFullLogsInFirstThenLooksUp) {
    auto text = quarn_logged_in({"protect", "cameras", "show", "backyard", "--full", "-o", "text"});
    ASSERT_EQ(text.exit_code, 0) << text.err;
    EXPECT_EQ(text.out, backyard_full_view);
    EXPECT_EQ(text.err, "");
    expect_no_password(text);
    expect_session_requests(1);
    EXPECT_EQ(request_paths(), (std::vector<std::string>{"POST " + login_path, "GET " + cameras_path,
                                                         "GET " + direct_cameras_path + "/" + backyard_id}));

    sim_.clear_requests();
    auto document = quarn_logged_in({"protect", "cameras", "show", backyard_id, "--full", "--json"});
    ASSERT_EQ(document.exit_code, 0) << document.err;
    expect_no_password(document);
    const json parsed = json::parse(document.out);
    EXPECT_EQ(parsed["market_name"], "QCam-Dome");
    EXPECT_EQ(parsed["type"], "QCAM TURRET 2");
    EXPECT_EQ(parsed["hq_bytes_per_day"], 20'000'000'000ull);
    EXPECT_EQ(parsed["channels"][1], (json{{"name", "Medium"},
                                           {"enabled", true},
                                           {"width", 1280},
                                           {"height", 720},
                                           {"fps", 30},
                                           {"bitrate", 2'500'000},
                                           {"rtsp_enabled", false},
                                           {"rtsp_alias", nullptr}}));
    EXPECT_EQ(parsed["wifi"]["frequency"], 2437);
    EXPECT_EQ(parsed["recording_settings"], (json{{"mode", "always"}, {"motion_detection", true}}));
    EXPECT_EQ(parsed.size(), 22u);

    sim_.clear_requests();
    auto missing = quarn_logged_in({"protect", "cameras", "show", "Attic", "--full"});
    EXPECT_EQ(missing.exit_code, 4);
    EXPECT_EQ(error_object(missing.err)["message"], "Not found: Camera 'Attic'");
    EXPECT_EQ(request_paths(), (std::vector<std::string>{"POST " + login_path, "GET " + cameras_path}));
}

TEST_F(ProtectE2E, ShowColoursTitleAndLabelsOnATerminal) {
    ProcessOptions options;
    options.env = {{"QUARN_HOST", sim_.url()}, {"QUARN_API_KEY", sim_.options().api_key}};
    options.stdout_mode = StdoutMode::Terminal;
    auto result =
        run_quarn({"protect", "cameras", "show", front_door_id, "-o", "text"}, home_.path(), options);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_TRUE(result.out.starts_with("\x1b[1mFront Door\x1b[0m")) << result.out;
    EXPECT_THAT(result.out, HasSubstr("  \x1b[2mState:     \x1b[0m  CONNECTED"));
}

// ---- rtsps ------------------------------------------------------------------------------------

TEST_F(ProtectE2E, RtspsListSortsQualitiesForText) {
    sim_.with_fixtures([&](sim::Fixtures& f) {
        f.rtsps[garage_id] = {
            {"package", "rtsps://p"}, {"extra", "rtsps://e"}, {"low", nullptr}, {"high", "rtsps://h"}};
    });
    auto text = quarn({"protect", "rtsps", "list", "garage", "-o", "text"});
    ASSERT_EQ(text.exit_code, 0) << text.err;
    EXPECT_EQ(text.out,
              "Quality    URL\n" + std::string(70, '-') +
                  "\n high      rtsps://h\n low       -\n package   rtsps://p\n extra     rtsps://e\n");
    EXPECT_EQ(text.err, "RTSPS streams for camera garage:\n\n");

    auto quiet = quarn({"protect", "rtsps", "list", "garage", "-o", "text", "--quiet"});
    EXPECT_EQ(quiet.out, text.out);
    EXPECT_EQ(quiet.err, "");

    auto document = quarn({"protect", "rtsps", "list", garage_id});
    ASSERT_EQ(document.exit_code, 0) << document.err;
    EXPECT_EQ(
        json::parse(document.out),
        (json{{"package", "rtsps://p"}, {"extra", "rtsps://e"}, {"low", nullptr}, {"high", "rtsps://h"}}));
    EXPECT_EQ(document.err, "");
}

TEST_F(ProtectE2E, RtspsCreateSendsTheQualitiesAsTyped) {
    auto document = quarn({"protect", "rtsps", "create", "Garage", "--quality", "low,high,low"});
    ASSERT_EQ(document.exit_code, 0) << document.err;
    const auto posts = sim_.requests_to(garage_streams);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].method, "POST");
    EXPECT_EQ(posts[0].body, R"({"qualities":["low","high","low"]})");
    EXPECT_THAT(posts[0].header("content-type").value_or(""), HasSubstr("application/json"));
    const json parsed = json::parse(document.out);
    EXPECT_EQ(parsed["action"], "create_rtsps");
    EXPECT_EQ(parsed["camera_id"], garage_id);
    EXPECT_EQ(parsed["requested"], (json{"low", "high", "low"}));
    EXPECT_EQ(parsed["not_created"], json::array());
    EXPECT_EQ(parsed["status"], "ok");
    EXPECT_EQ(parsed["streams"]["medium"], nullptr);
    EXPECT_EQ(parsed["streams"]["low"], "rtsps://10.0.0.1:7441/" + garage_id + "_low?enableSrtp");

    auto text = quarn({"protect", "rtsps", "create", "Garage", "--quality", "medium", "-o", "text"});
    ASSERT_EQ(text.exit_code, 0) << text.err;
    EXPECT_EQ(text.err, "Created RTSPS streams for camera Garage:\n\n");
    // The streams with a URL, in no fixed order.
    EXPECT_THAT(text.out, HasSubstr("  medium: rtsps://10.0.0.1:7441/" + garage_id + "_medium?enableSrtp\n"));
    EXPECT_THAT(text.out, HasSubstr("  high: rtsps://10.0.0.1:7441/" + garage_id + "_high?enableSrtp\n"));
    EXPECT_THAT(text.out, Not(HasSubstr("package")));
}

TEST_F(ProtectE2E, RtspsCreatePartialPrintsThenFails) {
    sim::Fault partial = sim::Fault::status_with(200, R"({"high":"rtsps://h","medium":null})");
    sim_.fault("POST", garage_streams, partial);
    auto document = quarn({"protect", "rtsps", "create", garage_id});
    EXPECT_EQ(document.exit_code, 1);
    const json parsed = json::parse(document.out);
    EXPECT_EQ(parsed["status"], "partial");
    EXPECT_EQ(parsed["requested"], (json{"high", "medium"}));
    EXPECT_EQ(parsed["not_created"], (json{"medium"}));
    EXPECT_EQ(parsed["streams"], (json{{"high", "rtsps://h"}, {"medium", nullptr}}));
    const json error = error_object(document.err);
    EXPECT_EQ(error["kind"], "general_error");
    EXPECT_EQ(error["message"], "no stream URL was returned for: medium");

    auto text = quarn({"protect", "rtsps", "create", garage_id, "--quality", "high,low,low", "-o", "text"});
    EXPECT_EQ(text.exit_code, 1);
    EXPECT_EQ(text.out, "  high: rtsps://h\n");
    EXPECT_EQ(error_object(text.err)["message"], "no stream URL was returned for: low, low");
}

TEST_F(ProtectE2E, RtspsInvalidQualityRefusedAfterTheLookup) {
    struct Case {
        std::vector<std::string> args;
        const char* word;
    };
    const Case cases[] = {
        {{"protect", "rtsps", "create", "garage", "--quality", "HIGH"}, "HIGH"},
        {{"protect", "rtsps", "create", "garage", "--quality", "high,ultra,mega"}, "ultra"},
        {{"protect", "rtsps", "create", "garage", "--quality", ""}, ""},
        {{"protect", "rtsps", "delete", "garage", "--yes", "--quality", "high,"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        sim_.clear_requests();
        auto result = quarn(c.args);
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_EQ(result.out, "");
        const json error = error_object(result.err);
        EXPECT_EQ(error["kind"], "general_error");
        EXPECT_EQ(error["message"],
                  std::string("Invalid quality '") + c.word + "'. Valid values: high, medium, low, package");
        EXPECT_EQ(request_paths(), (std::vector<std::string>{"GET " + cameras_path}))
            << "lookup only, no stream request";
    }
}

TEST_F(ProtectE2E, RtspsDeleteNeedsConsentBeforeAnyRequest) {
    auto refused = quarn({"protect", "rtsps", "delete", "no such camera", "--quality", "bogus"});
    EXPECT_EQ(refused.exit_code, 2);
    EXPECT_EQ(refused.out, "");
    const json error = error_object(refused.err);
    EXPECT_EQ(error["kind"], "confirmation_required");
    EXPECT_EQ(error["message"], "Destructive action 'rtsps delete' requires confirmation.");
    EXPECT_TRUE(sim_.requests().empty());
}

TEST_F(ProtectE2E, RtspsDeleteSendsTheQueryAndReports) {
    auto text = quarn({"protect", "rtsps", "delete", "Garage", "--yes", "--quality", "low", "-o", "text"});
    ASSERT_EQ(text.exit_code, 0) << text.err;
    EXPECT_EQ(text.out, "");
    EXPECT_EQ(text.err, "Deleted RTSPS streams (low) for camera Garage\n");
    auto deletes = sim_.requests_to(garage_streams);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].method, "DELETE");
    EXPECT_EQ(deletes[0].query, "qualities=low");

    sim_.clear_requests();
    auto document = quarn({"protect", "rtsps", "delete", garage_id, "--yes", "--quality", "low,high,low"});
    ASSERT_EQ(document.exit_code, 0) << document.err;
    EXPECT_EQ(json::parse(document.out), (json{{"action", "delete_rtsps"},
                                               {"camera_id", garage_id},
                                               {"qualities", {"low", "high", "low"}},
                                               {"status", "ok"}}));
    deletes = sim_.requests_to(garage_streams);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].query, "qualities=low&qualities=high&qualities=low");

    auto quiet = quarn({"protect", "rtsps", "delete", garage_id, "--yes", "--quiet", "-o", "text"});
    EXPECT_EQ(quiet.exit_code, 0);
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(sim_.requests_to(garage_streams).back().query, "qualities=high&qualities=medium");
}

TEST_F(ProtectE2E, RtspsDeleteAsksAtATerminal) {
    const std::string env = home_.shell_env(
        {{"QUARN_HOST", sim_.url()}, {"QUARN_API_KEY", sim_.options().api_key}, {"TERM", "xterm"}});
    TmuxSession tmux(env + "PS1='$ ' bash --norc --noprofile");
    ASSERT_TRUE(tmux.started());
    const std::string quarn_bin = QUARN_BIN;

    tmux.send(quarn_bin + " protect rtsps delete garage -o text; echo exit=$?", true);
    tmux.send("Enter");
    ASSERT_TRUE(tmux.wait_for_screen("Delete high, medium RTSPS stream(s) on garage? (y/N):"))
        << tmux.screen();
    tmux.send("n", true);
    tmux.send("Enter");
    ASSERT_TRUE(tmux.wait_for_screen("exit=2")) << tmux.screen();
    EXPECT_THAT(tmux.screen(), HasSubstr("Aborted: confirmation declined."));
    EXPECT_TRUE(sim_.requests().empty());

    tmux.send("clear; " + quarn_bin + " protect rtsps delete garage -o text --quality high; echo exit=$?",
              true);
    tmux.send("Enter");
    ASSERT_TRUE(tmux.wait_for_screen("Delete high RTSPS stream(s) on garage? (y/N):")) << tmux.screen();
    tmux.send("y", true);
    tmux.send("Enter");
    ASSERT_TRUE(tmux.wait_for_screen("exit=0")) << tmux.screen();
    EXPECT_THAT(tmux.screen(), HasSubstr("Deleted RTSPS streams (high) for camera garage"));
    const auto deletes = sim_.requests_to(garage_streams);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].query, "qualities=high");
}

// ---- a console without Protect ----------------------------------------------------------------

class NoProtectE2E : public ProtectE2E {
  protected:
    NoProtectE2E() : ProtectE2E(without_protect()) {}

    static sim::SimOptions without_protect() {
        sim::SimOptions options;
        options.protect = false;
        return options;
    }
};

TEST_F(NoProtectE2E, CamerasAreUnsupportedWithTheProtectHint) {
    auto result = quarn({"protect", "cameras", "list"});
    EXPECT_EQ(result.exit_code, 4);
    EXPECT_EQ(result.out, "");
    const json error = error_object(result.err);
    EXPECT_EQ(error["kind"], "unsupported");
    EXPECT_THAT(error["message"].get<std::string>(), HasSubstr("/proxy/protect/integration/v1/cameras"));
    EXPECT_THAT(error["message"].get<std::string>(),
                HasSubstr("Hint: Quarn OS proxies the request to its web UI when the Protect application"));
}

}  // namespace
}  // namespace quarn::testing
