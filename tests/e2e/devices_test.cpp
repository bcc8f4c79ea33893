// The devices commands end to end: the real binary against the simulated controller, with
// exact tables and detail views, JSON envelopes, arrays and action results, exit codes, consent
// for destructive commands (also at a terminal, through tmux) and watch mode.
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
using json = nlohmann::json;

// Four devices in the shape of the integration list. The MACs come in three notations (upper-case
// colons, bare, dashed), Lobby AP has a null IP, and the last entry has an empty name and no MAC,
// model or firmware. The expected table shows the difference: the empty name prints as blank,
// while a missing value prints as "-".
const char* const fixture_devices = R"([
  {"id": "d1", "macAddress": "0A:5A:20:00:00:01", "ipAddress": "10.0.0.1", "name": "Gateway", "model": "QGW-Pro",
   "state": "ONLINE", "firmwareVersion": "7.0.66", "features": ["switching"]},
  {"macAddress": "0a5a20000002", "ipAddress": "10.0.0.2", "name": "Büro Switch", "model": "QSW-24-PoE",
   "state": "ONLINE", "firmwareVersion": "7.0.66"},
  {"macAddress": "0a-5a-20-00-00-03", "name": "Lobby AP", "model": "QAP-AC", "state": "OFFLINE", "ipAddress": null},
  {"ipAddress": "10.0.0.9", "name": "", "state": "ADOPTING"}
])";

// Devices in the shape of the legacy stat/device answer, read by show and ports. States are
// numbers: 1 shows as ONLINE, 4 as UPGRADING, and 7 as UNKNOWN. Uptime 90061 s is 86400 + 3600 +
// 60 + 1, shown as "1d 1h 1m". g1 has an empty port_table, a1 has none, x1 has no name and x2 has
// no MAC.
const char* const fixture_legacy_devices = R"([
  {"_id": "g1", "mac": "0a:5a:20:00:00:01", "name": "Gateway", "model": "QGW-Pro", "type": "qgw", "state": 1,
   "version": "7.0.66.15641", "uptime": 90061, "num_sta": 12, "port_table": []},
  {"_id": "s1", "mac": "0A:5A:20:00:00:02", "ip": "10.0.0.2", "name": "Büro Switch", "model": "QSW-24-PoE",
   "type": "qsw", "state": 4, "version": "7.0.66.15641", "port_table": [
     {"port_idx": 1, "name": "Uplink", "media": "GE", "up": true, "speed": 1000, "full_duplex": true,
      "tx_bytes": 1536, "rx_bytes": 5},
     {"port_idx": 2, "name": "Camera", "up": true, "speed": 100, "full_duplex": false, "poe_enable": true,
      "port_poe": true, "poe_power": "4.56", "tx_bytes": 1048576, "rx_bytes": 2048,
      "last_connection": {"mac": "02:5a:10:00:00:07", "connected": true}},
     {"port_idx": 3, "up": false, "speed": 1000, "port_poe": true}
  ]},
  {"_id": "a1", "mac": "0a5a20000003", "model": "QAP-AC", "type": "qap", "state": 7},
  {"_id": "x1", "mac": "0a:5a:20:00:00:04", "type": "qsw", "port_table": [{"port_idx": 1, "up": true}]},
  {"_id": "x2", "name": "No MAC", "port_table": [{"port_idx": 1}]}
])";

// The action commands POST their bodies to devmgr. Show and ports read stat_device, which is also
// the endpoint the fault tests break.
const std::string devmgr = "/proxy/network/api/s/default/cmd/devmgr";
const std::string stat_device = "/proxy/network/api/s/default/stat/device";

// Every MAC is normalised to lower-case colons. Columns pad by characters, not bytes: " Gateway"
// and " Büro Switch" end at the same column even though ü takes two bytes. The Name and Model
// columns grow to their widest value, and the rest keep fixed widths.
const std::string devices_table =
    "Name          Model        MAC                 IP              State      Firmware\n" +
    std::string(79, '-') +
    "\n"
    " Gateway      QGW-Pro      0a:5a:20:00:00:01   10.0.0.1        ONLINE     7.0.66\n"
    " Büro Switch  QSW-24-PoE   0a:5a:20:00:00:02   10.0.0.2        ONLINE     7.0.66\n"
    " Lobby AP     QAP-AC       0a:5a:20:00:00:03   -               OFFLINE    -\n"
    "              -            -                   10.0.0.9        ADOPTING   -\n";

// The JSON error object: the last line of standard error.
json error_object(const std::string& err) {
    // Standard error may carry human lines first; the JSON error object is always the last line.
    std::string text = err;
    // Only one trailing newline is dropped, so that rfind finds the newline before the last line
    // rather than the final one. A single-line error is parsed whole.
    if (text.ends_with('\n')) text.pop_back();
    const auto newline = text.rfind('\n');
    return json::parse(newline == std::string::npos ? text : text.substr(newline + 1))["error"];
}

// Each test gets its own simulated controller and its own configuration home, so recorded requests
// and faults never leak between tests.
class DevicesE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        // The fixtures are replaced before any command runs, so every test sees the same four
        // integration devices and five legacy ones.
        sim_.with_fixtures([](sim::Fixtures& f) {
            f.devices = sim::Json::parse(fixture_devices);
            f.legacy_devices = sim::Json::parse(fixture_legacy_devices);
        });
    }

    // Runs the real binary with host and key from the environment. Standard input is the given
    // text, or empty, so it is never a terminal here.
    ProcessResult quarn(std::vector<std::string> args, std::string stdin_text = "") {
        ProcessOptions options;
        options.env = {{"QUARN_HOST", sim_.url()}, {"QUARN_API_KEY", sim_.options().api_key}};
        options.stdin_text = std::move(stdin_text);
        return run_quarn(args, home_.path(), options);
    }

    // Parses the body of every recorded devmgr request, in the order sent. Tests compare the whole
    // vector, so the request count is checked as well.
    std::vector<json> devmgr_bodies() const {
        std::vector<json> bodies;
        for (const auto& request : sim_.requests_to(devmgr)) bodies.push_back(json::parse(request.body));
        return bodies;
    }

    // The environment of a program started at a terminal: no machine configuration is read.
    std::string terminal_env() const {
        // The string is a prefix for a shell command line in tmux. TERM lets the program see a
        // usable terminal there.
        return home_.shell_env(
            {{"QUARN_HOST", sim_.url()}, {"QUARN_API_KEY", sim_.options().api_key}, {"TERM", "xterm"}});
    }

    sim::Sim sim_;
    ConfigHome home_;
};

// ---- devices list ---------------------------------------------------------------------------

TEST_F(DevicesE2E, ListTextTableCountLineAndQuiet) {
    auto result = quarn({"devices", "list", "-o", "text"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, devices_table);
    // The count line goes to standard error after a blank line, so standard output holds only the
    // table.
    EXPECT_EQ(result.err, "\n4 devices\n");

    auto quiet =
        quarn({"devices", "list", "-o", "text", "--quiet", "--fields", "mac"});  // the table ignores --fields
    EXPECT_EQ(quiet.out, devices_table);
    // --quiet drops the count line and leaves the table untouched.
    EXPECT_EQ(quiet.err, "");
}

TEST_F(DevicesE2E, ListPagesInText) {
    const std::string header =
        "Name          Model        MAC                 IP              State      Firmware\n" +
        std::string(79, '-') + "\n";
    // Offset 1 with limit 1 selects only Büro Switch. It is both the widest name and the widest
    // model, so the header keeps the widths of the full table.
    auto page = quarn({"devices", "list", "-o", "text", "--offset", "1", "--limit", "1"});
    EXPECT_EQ(page.out,
              "Name          Model        MAC                 IP              State      Firmware\n" +
                  std::string(79, '-') +
                  "\n Büro Switch  QSW-24-PoE   0a:5a:20:00:00:02   10.0.0.2        ONLINE     7.0.66\n");
    // The count line reports the rows shown (1), not the total (4).
    EXPECT_EQ(page.err, "\n1 devices\n");

    // Offset 9 is past all four devices. With no rows, Name and Model shrink to their labels: the
    // rule is 67 dashes, which is 79 minus 7 for Name and 5 for Model.
    auto beyond = quarn({"devices", "list", "-o", "text", "--offset", "9"});
    EXPECT_EQ(beyond.out, "Name   Model   MAC                 IP              State      Firmware\n" +
                              std::string(67, '-') + "\n");
    EXPECT_EQ(beyond.err, "\n0 devices\n");
}

TEST_F(DevicesE2E, ListJsonEnvelopeWithPageAndFields) {
    auto result = quarn({"devices", "list", "--json", "--limit", "1", "--offset", "2"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err, "");  // no count line in JSON mode
    // Keys are sorted, indentation is two spaces, and both the missing firmware and the null IP
    // become null. The dashed MAC is kept exactly as the controller sent it.
    EXPECT_EQ(
        result.out,
        "{\n  \"items\": [\n    {\n      \"firmware\": null,\n      \"ip\": null,\n"
        "      \"mac\": \"0a-5a-20-00-00-03\",\n      \"model\": \"QAP-AC\",\n      \"name\": \"Lobby AP\",\n"
        "      \"state\": \"OFFLINE\"\n    }\n  ],\n  \"limit\": 1,\n  \"offset\": 2,\n  \"total\": 4\n}\n");

    // Piped standard output means JSON; --fields narrows the items only; MACs as the controller sent them.
    auto selected = quarn({"devices", "list", "--fields", "name, mac", "--limit", "2"});
    ASSERT_EQ(selected.exit_code, 0) << selected.err;
    EXPECT_EQ(json::parse(selected.out), json::parse(R"({"items": [
        {"mac": "0A:5A:20:00:00:01", "name": "Gateway"}, {"mac": "0a5a20000002", "name": "Büro Switch"}],
        "limit": 2, "offset": 0, "total": 4})"));

    // Limit 0, and an offset equal to the total, both give an empty page. Total still counts all
    // four devices.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--limit", "0"}, {"--offset", "4"}}) {
        std::vector<std::string> full{"devices", "list", "--json"};
        full.insert(full.end(), args.begin(), args.end());
        auto empty = quarn(full);
        const json envelope = json::parse(empty.out);
        EXPECT_EQ(envelope["items"], json::array());
        EXPECT_EQ(envelope["total"], 4);
    }
}

TEST_F(DevicesE2E, UnknownFieldFailsBeforeAnyConfigurationIsRead) {
    // No host and no API key anywhere: the field check comes first.
    ProcessResult result = run_quarn({"devices", "list", "--fields", "name,serial"}, home_.path());
    // Exit code 2 and kind config_error mark a bad option; the hint points to the schema command.
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(result.err,
                HasSubstr("Error: unknown field in --fields: serial. Valid fields: name, model, mac, ip, "
                          "state, firmware\n"));
    EXPECT_THAT(result.err, ::testing::Not(HasSubstr("No host specified")));
    const json error = error_object(result.err);
    EXPECT_EQ(error["kind"], "config_error");
    EXPECT_EQ(error["hint"], "run `quarn schema` to see output_fields for each command");
    // The simulator recorded nothing, so the command ended before any connection.
    EXPECT_TRUE(sim_.requests().empty());
}

TEST_F(DevicesE2E, ListPagesThroughTheIntegrationList) {
    // A separate simulator with 450 generated devices, so that one listing needs several pages.
    sim::Sim big(sim::SimOptions{.sizes = {.devices = 450}});
    ProcessOptions options;
    options.env = {{"QUARN_HOST", big.url()}, {"QUARN_API_KEY", big.options().api_key}};
    auto result =
        run_quarn({"devices", "list", "--json", "--limit", "1000", "--offset", "440"}, home_.path(), options);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    const json envelope = json::parse(result.out);
    EXPECT_EQ(envelope["total"], 450);
    // Items 440 to 449: 450 minus 440 leaves 10, even though the limit is 1000.
    EXPECT_EQ(envelope["items"].size(), 10u);
    std::vector<std::string> queries;
    for (const auto& request : big.requests())
        if (request.path.ends_with("/devices")) queries.push_back(request.query);
    // The full list is fetched from offset 0 in pages of 200, whatever offset was asked for: 0,
    // 200 and 400 give three requests for 450 devices.
    EXPECT_EQ(queries, (std::vector<std::string>{"offset=0&limit=200", "offset=200&limit=200",
                                                 "offset=400&limit=200"}));
}

TEST_F(DevicesE2E, FailedReadsAreReportedWithTheirKinds) {
    struct Case {
        int status;
        std::string kind;
        int exit_code;
    };
    // The HTTP status decides the error kind and the exit code: 401 gives auth_error and 3, 404
    // gives not_found and 4, 500 gives api_error and 5.
    for (const Case& c : {Case{401, "auth_error", 3}, Case{404, "not_found", 4}, Case{500, "api_error", 5}}) {
        // Faults are cleared first so that the previous status cannot answer this case.
        sim_.clear_faults();
        // Both the legacy endpoint and the sites list are broken, so each command fails at
        // whichever of them it reaches.
        sim_.fault("GET", stat_device, sim::Fault::status_with(c.status, "{}"));
        sim_.fault("GET", "/proxy/network/integration/v1/sites", sim::Fault::status_with(c.status, "{}"));
        for (const auto& args :
             std::vector<std::vector<std::string>>{{"devices", "list"},
                                                   {"devices", "show", "0a:5a:20:00:00:01"},
                                                   {"devices", "ports", "0a5a20000002"}}) {
            auto result = quarn(args);
            SCOPED_TRACE(args[1] + " " + std::to_string(c.status));
            EXPECT_EQ(result.exit_code, c.exit_code);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(error_object(result.err)["kind"], c.kind);
        }
    }
}

// A controller that announces an answer above 512 MiB is refused at the header, in both
// output modes, whatever it then sends.
TEST_F(DevicesE2E, AnAnswerAnnouncedAboveTheLimitIsRefused) {
    std::string devices_path;
    // The devices path contains the simulator's site id, which is only reachable through the
    // fixtures.
    sim_.with_fixtures([&devices_path](sim::Fixtures& f) {
        devices_path = "/proxy/network/integration/v1/sites/" + f.site_id + "/devices";
    });
    struct Case {
        std::vector<std::string> args;
        std::string path;  // the endpoint that announces too much
    };
    const Case cases[] = {
        {{"devices", "list"}, devices_path},
        {{"devices", "list", "--json"}, devices_path},
        {{"devices", "show", "0a:00:00:00:00:01"}, stat_device},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        sim_.clear_faults();
        // Requests are cleared so that at(0) below is this case's request, not one from an earlier
        // case.
        sim_.clear_requests();
        sim::Fault fault = sim::Fault::status_with(200, "{}");
        // 512 << 20 is 536870912 bytes, exactly 512 MiB; the extra 1 puts the announced length one
        // byte over the limit.
        fault.announced_length = (std::size_t{512} << 20) + 1;
        sim_.fault("GET", c.path, fault);
        auto result = quarn(c.args);
        // The size refusal is a general_error with exit 1, not an API error, even though the
        // status is 200.
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_EQ(result.out, "");
        const json error = error_object(result.err);
        EXPECT_EQ(error["kind"], "general_error");
        // The target holds the path and query as actually requested, so the message must repeat
        // the exact URL.
        const std::string target = sim_.requests_to(c.path).at(0).target;
        EXPECT_EQ(error["message"],
                  "HTTP error: the controller's answer is too large (over 512 MiB) for url (" + sim_.url() +
                      target + ")");
    }
}

// ---- devices show ---------------------------------------------------------------------------

TEST_F(DevicesE2E, ShowTextAndJsonFromAnyMacNotation) {
    // All three notations resolve to g1 in the legacy list. The output shows the long legacy
    // firmware version and IP "-", because g1 has no ip field.
    for (const std::string mac : {"0A-5A-20-00-00-01", "0a5a20000001", "0a:5a:20:00:00:01"}) {
        auto text = quarn({"devices", "show", mac, "-o", "text"});
        ASSERT_EQ(text.exit_code, 0) << text.err;
        EXPECT_EQ(text.out,
                  "Gateway\n  Model:     QGW-Pro\n  MAC:       0a:5a:20:00:00:01\n  IP:        -\n"
                  "  State:     ONLINE\n  Firmware:  7.0.66.15641\n  Uptime:    1d 1h 1m\n  Clients:   12\n");
        EXPECT_EQ(text.err, "");
    }

    // a1 has no name, so the heading is "Device", and state 7 shows UNKNOWN. The absent firmware,
    // uptime and client count leave out their lines instead of showing "-".
    auto sparse = quarn({"devices", "show", "0a:5a:20:00:00:03", "-o", "text"});
    EXPECT_EQ(sparse.out,
              "Device\n  Model:     QAP-AC\n  MAC:       0a:5a:20:00:00:03\n  IP:        -\n  State:     "
              "UNKNOWN\n");

    auto json_out = quarn({"devices", "show", "0a-5a-20-00-00-02"});
    ASSERT_EQ(json_out.exit_code, 0) << json_out.err;
    // In JSON the MAC is the controller's upper-case form and state 4 is UPGRADING. The absent
    // uptime and num_sta are null, and firmware repeats version.
    EXPECT_EQ(
        json_out.out,
        "{\n  \"firmware\": \"7.0.66.15641\",\n  \"ip\": \"10.0.0.2\",\n  \"mac\": \"0A:5A:20:00:00:02\",\n"
        "  \"model\": \"QSW-24-PoE\",\n  \"name\": \"Büro Switch\",\n  \"num_sta\": null,\n"
        "  \"state\": \"UPGRADING\",\n  \"uptime\": null,\n  \"version\": \"7.0.66.15641\"\n}\n");
}

TEST_F(DevicesE2E, ShowAndPortsOfAnUnknownDeviceAreNotFound) {
    for (const std::string command : {"show", "ports"}) {
        // The message echoes the MAC as typed. Neither show nor ports normalises it for this
        // error.
        auto result = quarn({"devices", command, "AA-BB-CC-DD-EE-FF", "-o", "text"});
        EXPECT_EQ(result.exit_code, 4) << command;
        EXPECT_EQ(result.out, "");
        const json error = error_object(result.err);
        EXPECT_EQ(error["kind"], "not_found");
        EXPECT_EQ(error["message"], "Not found: Device with MAC AA-BB-CC-DD-EE-FF");
    }
}

// ---- devices ports --------------------------------------------------------------------------

TEST_F(DevicesE2E, PortsTextTableWithHeading) {
    auto result = quarn({"devices", "ports", "0a5a20000002", "-o", "text"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    // Sizes scale by 1024: 1536 gives 1.5 KB, 1048576 gives 1.0 MB, 2048 gives 2.0 KB and 5 gives
    // 5 B. Speed 1000 with full duplex prints 1000FD, and 100 without prints 100HD. The power
    // "4.56" prints as 4.6W.
    EXPECT_EQ(result.out, "Port   Name             Link   Speed      PoE              TX         RX\n" +
                              std::string(70, '-') +
                              "\n"
                              " 1     Uplink           up     1000FD     -            1.5 KB        5 B\n"
                              " 2     Camera           up     100HD      4.6W         1.0 MB     2.0 KB\n"
                              " 3     -                down   down       off               -          -\n");
    // The heading and the count line go to standard error, so standard output stays a plain table.
    EXPECT_EQ(result.err, "Ports for Büro Switch:\n\n\n3 ports\n");

    auto quiet = quarn({"devices", "ports", "0a5a20000002", "-o", "text", "--quiet"});
    EXPECT_EQ(quiet.out, result.out);
    EXPECT_EQ(quiet.err, "");

    auto unnamed = quarn({"devices", "ports", "0a:5a:20:00:00:04", "-o", "text"});
    // x1 has no name, so the heading falls back to "Device". A single port is counted in the
    // singular.
    EXPECT_EQ(unnamed.err, "Ports for Device:\n\n\n1 port\n");
}

TEST_F(DevicesE2E, PortsJsonArray) {
    auto result = quarn({"devices", "ports", "0A-5A-20-00-00-02"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const json rows = json::parse(result.out);
    ASSERT_EQ(rows.size(), 3u);
    // Each row adds device_mac in normalised form and device_name. The string poe_power becomes
    // the number 4.56, and last_connection is not part of the row.
    EXPECT_EQ(rows[1], json::parse(R"({"device_mac": "0a:5a:20:00:00:02", "device_name": "Büro Switch",
        "full_duplex": false, "media": null, "name": "Camera", "poe_enable": true, "poe_power": 4.56, "port_idx": 2,
        "port_poe": true, "rx_bytes": 2048, "speed": 100, "tx_bytes": 1048576, "up": true})"));
    EXPECT_EQ(rows[0]["media"], "GE");
    // A port without a name gives null in JSON, where the table shows "-".
    EXPECT_EQ(rows[2]["name"], nullptr);

    auto unnamed = quarn({"devices", "ports", "0a:5a:20:00:00:04", "--json"});
    EXPECT_EQ(json::parse(unnamed.out)[0]["device_name"], "Device");
}

TEST_F(DevicesE2E, PortsOfADeviceWithoutPortTable) {
    const std::string notice = "No port table available for this device (not a switch or router)\n";
    // a1 has no port_table at all.
    auto text = quarn({"devices", "ports", "0a:5a:20:00:00:03", "-o", "text"});
    EXPECT_EQ(text.exit_code, 0);
    EXPECT_EQ(text.out, "");
    EXPECT_EQ(text.err, notice);

    // g1 has an empty port_table and is treated the same way. In JSON the answer is still an empty
    // array, with the notice on standard error.
    auto json_out = quarn({"devices", "ports", "0a:5a:20:00:00:01", "--json"});
    EXPECT_EQ(json_out.exit_code, 0);
    EXPECT_EQ(json_out.out, "[]\n");
    EXPECT_EQ(json_out.err, notice);

    auto quiet = quarn({"devices", "ports", "0a:5a:20:00:00:03", "-o", "text", "--quiet"});
    // --quiet silences the notice too.
    EXPECT_EQ(quiet.out + quiet.err, "");
}

// ---- actions --------------------------------------------------------------------------------

TEST_F(DevicesE2E, ActionsSendTheirCommandAndReport) {
    struct Case {
        std::vector<std::string> args;
        std::string cmd;
        std::string action;
        std::string message;
    };
    // locate sends set-locate and reports locate_on; --off sends unset-locate and reports
    // locate_off. The other two actions use the same name for both.
    const Case cases[] = {
        {{"restart", "0A-5A-20-00-00-02", "--yes"}, "restart", "restart", "Restarting 0a:5a:20:00:00:02\n"},
        {{"upgrade", "0A5A.20000002"}, "upgrade", "upgrade", "Upgrading firmware on 0A5A.20000002\n"},
        {{"locate", "0a5a20000002"},
         "set-locate",
         "locate_on",
         "Locating 0a:5a:20:00:00:02 (LED blinking)\n"},
        {{"locate", "0a:5a:20:00:00:02", "--off"},
         "unset-locate",
         "locate_off",
         "Stopped locating 0a:5a:20:00:00:02\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cmd);
        std::vector<std::string> args{"devices"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back("--yes");  // a repeated flag is refused: the restart case has its own

        // The restart case already carries --yes, so the appended copy is removed again.
        if (c.cmd == "restart") args.pop_back();
        sim_.clear_requests();
        // An address the device manager does not know is still sent; the manager decides.
        if (c.cmd == "upgrade")
            sim_.fault("POST", devmgr, sim::Fault::status_with(200, R"({"meta":{"rc":"ok"},"data":[]})"));

        std::vector<std::string> text_args = args;
        text_args.insert(text_args.end(), {"-o", "text"});
        // Text mode prints the action message on standard error and nothing on standard output.
        auto text = quarn(text_args);
        ASSERT_EQ(text.exit_code, 0) << text.err;
        EXPECT_EQ(text.out, "");
        EXPECT_EQ(text.err, c.message);

        std::vector<std::string> json_args = args;
        json_args.push_back("--json");
        auto json_out = quarn(json_args);
        ASSERT_EQ(json_out.exit_code, 0) << json_out.err;
        // Not an address of twelve hex digits: shown as typed, sent normalised.
        const std::string shown = c.cmd == "upgrade" ? "0A5A.20000002" : "0a:5a:20:00:00:02";
        // The JSON result holds only action, mac and status; the MAC is normalised unless the
        // address was shown as typed.
        EXPECT_EQ(json::parse(json_out.out), (json{{"action", c.action}, {"mac", shown}, {"status", "ok"}}));
        EXPECT_EQ(json_out.err, "");

        std::vector<std::string> quiet_args = text_args;
        quiet_args.push_back("--quiet");
        auto quiet = quarn(quiet_args);
        EXPECT_EQ(quiet.out + quiet.err, "");

        const std::string sent_mac = c.cmd == "upgrade" ? "0a5a.20000002" : "0a:5a:20:00:00:02";
        // The text, JSON and quiet runs each send exactly one identical body.
        EXPECT_EQ(devmgr_bodies(), std::vector<json>(3, json{{"cmd", c.cmd}, {"mac", sent_mac}}));
        // Faults are cleared so that the upgrade stub does not answer the later locate cases.
        sim_.clear_faults();
    }
}

TEST_F(DevicesE2E, DestructiveActionsNeedConsentWithoutATerminal) {
    for (const std::string action : {"restart", "upgrade"}) {
        // A "y" arriving on piped standard input is not taken as consent; only --yes or a terminal
        // prompt counts.
        auto result = quarn({"devices", action, "0a:5a:20:00:00:02", "-o", "text"}, "y\n");
        EXPECT_EQ(result.exit_code, 2);
        EXPECT_EQ(result.out, "");
        const json error = error_object(result.err);
        EXPECT_EQ(error["kind"], "confirmation_required");
        EXPECT_EQ(error["message"], "Destructive action '" + action + "' requires confirmation.");
        EXPECT_EQ(error["hint"], "Re-run with --yes to confirm.");
    }
    EXPECT_TRUE(sim_.requests().empty());  // settled before the first request

    auto locate = quarn({"devices", "locate", "0a:5a:20:00:00:02"});  // never asks
    EXPECT_EQ(locate.exit_code, 0) << locate.err;
}

TEST_F(DevicesE2E, RefusedOrFailedActionsAreErrors) {
    sim_.fault(
        "POST", devmgr,
        sim::Fault::status_with(200, R"({"meta":{"rc":"error","msg":"api.err.DeviceBusy"},"data":[]})"));
    auto refused = quarn({"devices", "restart", "0a:5a:20:00:00:02", "--yes", "-o", "text"});
    // A 200 answer whose meta rc is error is still an api_error with exit 5, and its msg ends up
    // in the message.
    EXPECT_EQ(refused.exit_code, 5);
    EXPECT_EQ(refused.out, "");
    // The success message is printed only after the manager accepted the command.
    EXPECT_THAT(refused.err, ::testing::Not(HasSubstr("Restarting")));
    EXPECT_EQ(error_object(refused.err)["kind"], "api_error");
    EXPECT_EQ(error_object(refused.err)["message"], "API error (200): api.err.DeviceBusy");

    sim_.clear_faults();
    auto unknown = quarn({"devices", "locate", "02:11:22:33:44:55", "--json"});  // the manager answers 400
    EXPECT_EQ(unknown.exit_code, 5);
    EXPECT_EQ(unknown.out, "");
    EXPECT_THAT(error_object(unknown.err)["message"].get<std::string>(), HasSubstr("api.err.UnknownDevice"));

    // The fault stays in place for the rest of the test, so the upgrade meets a 401, which gives
    // auth_error and exit 3.
    sim_.fault("POST", devmgr, sim::Fault::status_with(401, "{}"));
    auto auth = quarn({"devices", "upgrade", "0a:5a:20:00:00:02", "--yes"});
    EXPECT_EQ(auth.exit_code, 3);
    EXPECT_EQ(error_object(auth.err)["kind"], "auth_error");
}

// ---- at a terminal --------------------------------------------------------------------------

TEST_F(DevicesE2E, ColourOnATerminal) {
    sim_.with_fixtures(
        [](sim::Fixtures& f) { f.devices = sim::Json::array({sim::Json::parse(fixture_devices)[0]}); });
    ProcessOptions options;
    options.env = {{"QUARN_HOST", sim_.url()}, {"QUARN_API_KEY", sim_.options().api_key}};
    options.stdout_mode = StdoutMode::Terminal;
    auto result = run_quarn({"devices", "list"}, home_.path(), options);
    ASSERT_TRUE(result.stdout_terminal);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    // At a terminal the default is a text table. The header is bold, the rule dim, the name bold
    // and the MAC dim, each ended with a reset.
    EXPECT_EQ(result.out,
              "\x1b[1mName      Model     MAC                 IP              State      Firmware\x1b[0m\n"
              "\x1b[2m" +
                  std::string(72, '-') +
                  "\x1b[0m\n"
                  " \x1b[1mGateway \x1b[0m QGW-Pro   \x1b[2m0a:5a:20:00:00:01  \x1b[0m 10.0.0.1        "
                  "ONLINE     7.0.66\n");
    // The count line on standard error carries no colour codes.
    EXPECT_EQ(result.err, "\n1 devices\n");

    auto detail = run_quarn({"devices", "show", "0a:5a:20:00:00:03"}, home_.path(), options);
    // The detail heading is bold and each label is dim.
    EXPECT_EQ(detail.out,
              "\x1b[1mDevice\x1b[0m\n  \x1b[2mModel:   \x1b[0m  QAP-AC\n  \x1b[2mMAC:     \x1b[0m  "
              "0a:5a:20:00:00:03\n"
              "  \x1b[2mIP:      \x1b[0m  -\n  \x1b[2mState:   \x1b[0m  UNKNOWN\n");

    auto ports = run_quarn({"devices", "ports", "0a:5a:20:00:00:04"}, home_.path(), options);
    EXPECT_EQ(
        ports.out,
        "\x1b[1mPort   Name             Link   Speed      PoE              TX         RX\x1b[0m\n\x1b[2m" +
            std::string(70, '-') +
            "\x1b[0m\n 1     -                \x1b[32mup\x1b[39m     up         -                 -          "
            "-\n");
}

TEST_F(DevicesE2E, ConfirmationAtATerminal) {
    // A bare bash in tmux gives the program a real terminal, so it can prompt instead of failing.
    TmuxSession tmux(terminal_env() + "PS1='$ ' bash --norc --noprofile");
    ASSERT_TRUE(tmux.started());
    const std::string quarn_bin = QUARN_BIN;

    // The command is sent literally and submitted with a separate Enter. echo exit=$? shows the
    // exit code on the screen.
    tmux.send(quarn_bin + " devices restart 0a-5a-20-00-00-02 -o text; echo exit=$?", true);
    tmux.send("Enter");
    // The prompt repeats the MAC as typed.
    ASSERT_TRUE(tmux.wait_for_screen("Restart device 0a-5a-20-00-00-02? (y/N):"))
        << tmux.screen();                           // the screen drops trailing blanks
    EXPECT_TRUE(sim_.requests_to(devmgr).empty());  // asked before anything is sent
    tmux.send("n", true);
    tmux.send("Enter");
    // Declining ends with exit 2 and the "Aborted" line.
    ASSERT_TRUE(tmux.wait_for_screen("exit=2")) << tmux.screen();
    EXPECT_THAT(tmux.screen(), HasSubstr("Aborted: confirmation declined."));
    // Not even the read requests were made: the question comes first.
    EXPECT_TRUE(sim_.requests().empty());

    // Clearing the screen keeps the earlier "exit=" line from satisfying the next wait.
    tmux.send("clear; " + quarn_bin + " devices upgrade 0a-5a-20-00-00-02 -o text; echo exit=$?", true);
    tmux.send("Enter");
    ASSERT_TRUE(tmux.wait_for_screen("Upgrade firmware on 0a-5a-20-00-00-02? (y/N):"))
        << tmux.screen();  // the screen drops trailing blanks
    tmux.send("y", true);
    tmux.send("Enter");
    ASSERT_TRUE(tmux.wait_for_screen("exit=0")) << tmux.screen();
    EXPECT_THAT(tmux.screen(), HasSubstr("Upgrading firmware on 0a:5a:20:00:00:02"));
    // The accepted upgrade sends one body with the normalised MAC.
    EXPECT_EQ(devmgr_bodies(), std::vector<json>{(json{{"cmd", "upgrade"}, {"mac", "0a:5a:20:00:00:02"}})});
}

TEST_F(DevicesE2E, WatchRefreshesAtATerminalAndCtrlCGivesTheTerminalBack) {
    TmuxSession tmux(terminal_env() + "PS1='$ ' bash --norc --noprofile");
    ASSERT_TRUE(tmux.started());
    // --limit 1 and --offset 3 would select only the nameless device, yet the screen checks below
    // expect Gateway and the full count.
    tmux.send(std::string(QUARN_BIN) + " devices list --watch 1 --limit 1 --offset 3", true);
    tmux.send("Enter");
    // The site id is read through the fixtures to build the path the watch loop polls.
    const std::string devices_path = "/proxy/network/integration/v1/sites/" + [&] {
        std::string site;
        sim_.with_fixtures([&](sim::Fixtures& f) { site = f.site_id; });
        return site;
    }() + "/devices";
    // Two refresh cycles, each showing the heading and the whole list (offset and limit do not apply).
    ASSERT_TRUE(TmuxSession::wait_for([&] { return sim_.requests_to(devices_path).size() >= 2; }));
    ASSERT_TRUE(TmuxSession::wait_for([&] {
        const std::string screen = tmux.screen();
        return screen.find("Every 1s | devices list (press Ctrl+C to exit)") != std::string::npos &&
               screen.find(" Gateway      QGW-Pro      0a:5a:20:00:00:01") != std::string::npos &&
               screen.find("4 devices") != std::string::npos;
    })) << tmux.screen();
    EXPECT_EQ(sim_.requests_to("/proxy/network/integration/v1/sites").size(), 1u);  // site id asked once

    // A failing controller: one error line per refresh, and the loop goes on.
    sim_.fault("GET", devices_path, sim::Fault::status_with(500, "boom"));
    ASSERT_TRUE(tmux.wait_for_screen("Error: API error (500): boom")) << tmux.screen();
    const std::size_t failed = sim_.requests_to(devices_path).size();
    // Requests keep coming after the error line, so one failed refresh does not end the loop.
    ASSERT_TRUE(TmuxSession::wait_for([&] { return sim_.requests_to(devices_path).size() > failed; }));

    tmux.send("C-c");
    // The shell arithmetic means "back-at-42" appears only once the shell has run the command, not
    // when the typed line is echoed.
    tmux.send("echo back-at-$((40 + 2))", true);
    tmux.send("Enter");
    ASSERT_TRUE(tmux.wait_for_screen("back-at-42")) << tmux.screen();
    // The main screen is back: the shell's own lines are there, the watch screen is gone.
    EXPECT_THAT(tmux.screen(), ::testing::Not(HasSubstr("Every 1s | devices list")));
}

}  // namespace
}  // namespace quarn::testing
