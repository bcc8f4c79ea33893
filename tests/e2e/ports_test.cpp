// The ports commands end to end: the real binary against the simulated controller, with exact
// tables and detail views, JSON envelopes and arrays, field selection, count lines, the lookups
// of `ports find`, and the checks and consent of `ports cycle` (also at a terminal, through tmux).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "schema/command_meta.hpp"
#include "sim/sim.hpp"
#include "support/config_home.hpp"
#include "support/run_process.hpp"
#include "support/scoped_env.hpp"
#include "support/tmux_session.hpp"

namespace quarn::testing {
namespace {

using ::testing::HasSubstr;
using json = nlohmann::json;

// The gateway has an empty port table and the AP has none, so neither adds ports. The Core Switch
// MAC is uppercase and s2's is bare hex with no name, and output normalises both to lowercase
// colon form with the model as the name. The five Core Switch ports cover delivering PoE, PoE
// enabled but off by mode, PoE-capable but disabled, and no PoE. poe_power and poe_current are
// sometimes strings, and they are still formatted as numbers.
const char* const fixture_legacy_devices = R"([
  {"_id": "g1", "mac": "0a:5a:20:00:00:01", "name": "Gateway", "model": "QGW-Pro", "type": "qgw", "port_table": []},
  {"_id": "s1", "mac": "0A:5A:20:00:00:02", "name": "Core Switch", "model": "QSW-24-PoE", "type": "qsw", "port_table": [
     {"port_idx": 1, "name": "Uplink", "up": true, "speed": 1000, "full_duplex": true, "tx_bytes": 1536, "rx_bytes": 5,
      "last_connection": {"mac": "02:5a:10:00:00:07", "connected": false}},
     {"port_idx": 2, "name": "Camera", "up": true, "speed": 100, "full_duplex": false, "poe_enable": true,
      "port_poe": true, "poe_power": "4.56", "poe_mode": "auto", "poe_class": "Class 3", "poe_voltage": 53.5,
      "poe_current": "85.2", "tx_bytes": 1048576, "rx_bytes": 2048, "is_uplink": false,
      "last_connection": {"mac": "02:5A:10:00:00:07", "connected": true}},
     {"port_idx": 3, "name": "Printer", "up": false, "speed": 1000, "port_poe": true, "poe_enable": false,
      "poe_mode": "auto", "last_connection": {"mac": "02-5a-10-00-00-08", "connected": true}},
     {"port_idx": 4, "name": "Off Port", "up": true, "speed": 1000, "full_duplex": true, "port_poe": true,
      "poe_mode": "off", "poe_enable": true, "poe_power": 0},
     {"port_idx": 5, "name": "No PoE", "up": true, "speed": 1000, "full_duplex": true,
      "last_connection": {"mac": "02:5a:10:00:00:09", "connected": true}}
  ]},
  {"_id": "s2", "mac": "0a5a20000003", "model": "QSW-8", "type": "qsw", "port_table": [
     {"port_idx": 1, "up": true, "last_connection": {"mac": "02-5A-10-00-00-0A", "connected": true}}
  ]},
  {"_id": "a1", "mac": "0a:5a:20:00:00:04", "name": "Lobby AP", "type": "qap"}
])";

// c1 is attached to port 2 and was last seen on port 1. c2 matches port 3 through a dashed MAC,
// and c3 matches s2 port 1. c4 has no MAC, and c5's MAC appears on no port, which drives the
// failures of `ports find`.
const char* const fixture_stations = R"([
  {"_id": "c1", "mac": "02:5a:10:00:00:07", "ip": "10.0.0.7", "name": "Front Camera", "hostname": "cam-front"},
  {"_id": "c2", "mac": "02:5a:10:00:00:08", "ip": "10.0.0.8", "hostname": "printer-office"},
  {"_id": "c3", "mac": "02:5a:10:00:00:0a", "ip": "10.0.0.10", "name": "Back Camera"},
  {"_id": "c4", "ip": "10.0.0.11", "name": "Ghost"},
  {"_id": "c5", "mac": "02:5a:10:00:00:0b", "ip": "10.0.0.12", "name": "Camera Unplugged"}
])";

// `ports cycle` posts here, and the tests count these requests to prove nothing was sent.
const std::string devmgr = "/proxy/network/api/s/default/cmd/devmgr";
// `ports find` reads clients here for IP and name queries. MAC queries never request it.
const std::string stat_sta = "/proxy/network/api/s/default/stat/sta";

// Six rows come from the Core Switch's five ports and s2's one port. Speed is speed plus FD or HD,
// shows "down" for a down link and "up" when speed is missing. Byte counts scale by 1024, so 1536
// gives 1.5 KB and 1048576 gives 1.0 MB. PoE is watts rounded to one decimal (4.56 gives 4.6W),
// "off" when poe_enable is false, "on" when power is 0, and "-" without port_poe.
const std::string all_ports_table =
    "Device        Port   Name             Link   Speed      PoE              TX         RX\n" +
    std::string(83, '-') +
    "\n"
    " Core Switch   1     Uplink           up     1000FD     -            1.5 KB        5 B\n"
    " Core Switch   2     Camera           up     100HD      4.6W         1.0 MB     2.0 KB\n"
    " Core Switch   3     Printer          down   down       off               -          -\n"
    " Core Switch   4     Off Port         up     1000FD     on                -          -\n"
    " Core Switch   5     No PoE           up     1000FD     -                 -          -\n"
    " QSW-8         1     -                up     up         -                 -          -\n";

// The rule is 93 long, the list's 83 plus the Connected column.
const std::string find_header_13 =
    "Device        Port   Name             Link   Speed      PoE              TX         RX Connected\n" +
    std::string(93, '-') + "\n";

// The JSON error object: the last line of standard error.
json error_object(const std::string& err) {
    std::string text = err;
    if (text.ends_with('\n')) text.pop_back();
    const auto newline = text.rfind('\n');
    return json::parse(newline == std::string::npos ? text : text.substr(newline + 1))["error"];
}

class PortsE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        sim_.with_fixtures([](sim::Fixtures& f) {
            f.legacy_devices = sim::Json::parse(fixture_legacy_devices);
            f.stations = sim::Json::parse(fixture_stations);
        });
    }

    // The sim's URL and key reach the binary through its environment. The default Pipe mode means
    // output without -o is JSON.
    ProcessResult quarn(std::vector<std::string> args, StdoutMode mode = StdoutMode::Pipe) {
        ProcessOptions options;
        options.env = {{"QUARN_HOST", sim_.url()}, {"QUARN_API_KEY", sim_.options().api_key}};
        options.stdout_mode = mode;
        return run_quarn(args, home_.path(), options);
    }

    // Expects a failure with the kind, the exit code and the message, and nothing on stdout.
    void expect_failure(const ProcessResult& result, const std::string& kind, int code,
                        const std::string& message) {
        EXPECT_EQ(result.exit_code, code) << result.err;
        EXPECT_EQ(result.out, "");
        const json error = error_object(result.err);
        EXPECT_EQ(error["kind"], kind);
        EXPECT_EQ(error["message"], message);
    }

    // The environment comes back as a shell prefix that goes before the command tmux starts, and
    // TERM=xterm lets the program see a usable terminal.
    std::string terminal_env() const {
        return home_.shell_env(
            {{"QUARN_HOST", sim_.url()}, {"QUARN_API_KEY", sim_.options().api_key}, {"TERM", "xterm"}});
    }

    sim::Sim sim_;
    ConfigHome home_;
};

// ---- ports list -------------------------------------------------------------------------------

TEST_F(PortsE2E, ListAllDevicesAsTextWithDeviceColumnAndCountLine) {
    auto result = quarn({"ports", "list", "-o", "text"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, all_ports_table);
    // The count covers all six ports across both switches.
    EXPECT_EQ(result.err, "\n6 ports\n");

    auto quiet = quarn({"ports", "list", "-o", "text", "--quiet"});
    EXPECT_EQ(quiet.out, all_ports_table);
    EXPECT_EQ(quiet.err, "");
}

TEST_F(PortsE2E, ListOneDevicePagesWithoutDeviceColumn) {
    // The filter takes a dashed uppercase MAC. Offset 3 with limit 5 over the switch's five ports
    // leaves ports 4 and 5. The Device column is gone, so the rule shrinks from 83 to 70, and the
    // count line counts the two rows of the page.
    auto page = quarn({"ports", "list", "0A-5A-20-00-00-02", "-o", "text", "--offset", "3", "--limit", "5"});
    ASSERT_EQ(page.exit_code, 0) << page.err;
    EXPECT_EQ(page.out, "Port   Name             Link   Speed      PoE              TX         RX\n" +
                            std::string(70, '-') +
                            "\n"
                            " 4     Off Port         up     1000FD     on                -          -\n"
                            " 5     No PoE           up     1000FD     -                 -          -\n");
    EXPECT_EQ(page.err, "\n2 ports\n");

    auto one = quarn({"ports", "list", "0a5a20000003", "-o", "text"});
    // A single row gives the singular "1 port".
    EXPECT_EQ(one.err, "\n1 port\n");

    // Past the end: the header alone, and the Device column keeps the width of all rows.
    auto beyond = quarn({"ports", "list", "-o", "text", "--offset", "50"});
    // The expected output is the header and rule up to the first row, still 83 wide.
    EXPECT_EQ(beyond.out, all_ports_table.substr(0, all_ports_table.find(" Core")));
    EXPECT_EQ(beyond.err, "\n0 ports\n");
}

TEST_F(PortsE2E, ListJsonEnvelopeWithFields) {
    // Offset 1 with limit 1 picks the second port overall, Core Switch port 2, and --fields keeps
    // only two keys. The envelope's total is 6, all ports, not the page size.
    auto result = quarn(
        {"ports", "list", "--json", "--limit", "1", "--offset", "1", "--fields", "port_idx,device_name"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    // Comparing JSON rather than bytes ignores key order. Missing booleans become false, missing
    // values become null, and the device MAC is normalised while the name falls back to the model.
    EXPECT_EQ(result.err, "");  // no count line in JSON mode
    EXPECT_EQ(result.out,
              "{\n  \"items\": [\n    {\n      \"device_name\": \"Core Switch\",\n      \"port_idx\": 2\n    "
              "}\n  ],\n"
              "  \"limit\": 1,\n  \"offset\": 1,\n  \"total\": 6\n}\n");

    // Piped standard output means JSON; all thirteen keys without --fields.
    auto full = quarn({"ports", "list", "0a5a20000003"});
    ASSERT_EQ(full.exit_code, 0) << full.err;
    EXPECT_EQ(json::parse(full.out), json::parse(R"({"items": [{"device_mac": "0a:5a:20:00:00:03",
        "device_name": "QSW-8", "full_duplex": false, "media": null, "name": null, "poe_enable": false,
        "poe_power": null, "port_idx": 1, "port_poe": false, "rx_bytes": null, "speed": null, "tx_bytes": null,
        "up": true}], "limit": 100, "offset": 0, "total": 1})"));

    // A device with an empty port table gives an empty envelope, not not_found.
    auto empty = quarn({"ports", "list", "0a:5a:20:00:00:01"});
    EXPECT_EQ(json::parse(empty.out), json::parse(R"({"items": [], "limit": 100, "offset": 0, "total": 0})"));
}

TEST_F(PortsE2E, ListFailures) {
    expect_failure(quarn({"ports", "list", "02:11:22:33:44:55"}), "not_found", 4,
                   "Not found: Device with MAC 02:11:22:33:44:55");
    // An unknown field ends before any request.
    sim_.clear_requests();
    auto unknown = quarn({"ports", "list", "--fields", "connected"});
    EXPECT_EQ(unknown.exit_code, 2);
    EXPECT_EQ(error_object(unknown.err)["kind"], "config_error");
    EXPECT_TRUE(sim_.requests().empty());
}

// ---- ports show -------------------------------------------------------------------------------

TEST_F(PortsE2E, ShowTextDetail) {
    // The dashed lowercase MAC finds the switch. Voltage 53.5 prints as 53.50 V, the string
    // current "85.2" as 85.20 mA and power 4.56 as 4.6W. A missing media shows "-".
    auto result = quarn({"ports", "show", "0a-5a-20-00-00-02", "2", "-o", "text"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out,
              "Port 2 on Core Switch (0a:5a:20:00:00:02)\n"
              "  Name:       Camera\n"
              "  Link:       up\n"
              "  Speed:      100HD\n"
              "  Media:      -\n"
              "  PoE:        4.6W\n"
              "  PoE mode:   auto\n"
              "  PoE class:  Class 3\n"
              "  Voltage:    53.50 V\n"
              "  Current:    85.20 mA\n"
              "  Attached:   02:5a:10:00:00:07\n");
    EXPECT_EQ(result.err, "");

    // Without port_poe, only "not supported" follows PoE, and the mode, class, voltage and current
    // lines are left out. A disconnected last_connection shows "-" with the MAC it last saw.
    auto no_poe = quarn({"ports", "show", "0a:5a:20:00:00:02", "1", "-o", "text"});
    EXPECT_EQ(no_poe.out,
              "Port 1 on Core Switch (0a:5a:20:00:00:02)\n"
              "  Name:       Uplink\n"
              "  Link:       up\n"
              "  Speed:      1000FD\n"
              "  Media:      -\n"
              "  PoE:        not supported\n"
              "  Attached:   - (last seen 02:5a:10:00:00:07)\n");
}

TEST_F(PortsE2E, ShowJsonAndMissingPort) {
    // The detail has 27 keys. The dashed attached MAC comes back in colon form, and the missing
    // voltage is null.
    auto result = quarn({"ports", "show", "0a5a20000002", "3", "--json"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    const json port = json::parse(result.out);
    EXPECT_EQ(port.size(), 27u);
    EXPECT_EQ(port["attached_mac"], "02:5a:10:00:00:08");
    EXPECT_EQ(port["attached_connected"], true);
    EXPECT_EQ(port["device_mac"], "0a:5a:20:00:00:02");
    EXPECT_EQ(port["poe_mode"], "auto");
    EXPECT_EQ(port["up"], false);
    EXPECT_TRUE(port["poe_voltage"].is_null());

    // The missing-port message uses the normalised MAC. An unknown device gives the same message
    // as `ports list`.
    expect_failure(quarn({"ports", "show", "0A-5A-20-00-00-02", "9"}), "not_found", 4,
                   "Not found: Port 9 on 0a:5a:20:00:00:02");
    expect_failure(quarn({"ports", "show", "02:11:22:33:44:55", "1"}), "not_found", 4,
                   "Not found: Device with MAC 02:11:22:33:44:55");
}

// ---- ports find -------------------------------------------------------------------------------

TEST_F(PortsE2E, FindByMacReadsNoClientsAndPutsConnectedFirst) {
    // Port 2 lists before port 1 because connected rows come first. The Connected cell pads "yes"
    // or "-", so lines keep trailing spaces. No stat_sta request is made because the query is
    // already a MAC.
    auto result = quarn({"ports", "find", "02-5A-10-00-00-07", "-o", "text"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, find_header_13 +
                              " Core Switch   2     Camera           up     100HD      4.6W         1.0 MB   "
                              "  2.0 KB yes      \n"
                              " Core Switch   1     Uplink           up     1000FD     -            1.5 KB   "
                              "     5 B -        \n");
    EXPECT_EQ(result.err, "\n2 ports\n");
    EXPECT_TRUE(sim_.requests_to(stat_sta).empty());

    // With piped JSON, find prints a bare array, not an envelope, and standard error stays empty.
    // --fields accepts "connected", which `ports list` rejects.
    auto json_rows = quarn({"ports", "find", "025a10000007", "--fields", "connected,port_idx"});
    ASSERT_EQ(json_rows.exit_code, 0) << json_rows.err;
    EXPECT_EQ(json_rows.out,
              "[\n  {\n    \"connected\": true,\n    \"port_idx\": 2\n  },\n  {\n    \"connected\": false,\n"
              "    \"port_idx\": 1\n  }\n]\n");
    EXPECT_EQ(json_rows.err, "");
}

TEST_F(PortsE2E, FindByIpAndByName) {
    // The cases match an exact IP, a host name ignoring case, and a substring of a name. "back"
    // matches only Back Camera. Each row has the list's 13 keys plus connected.
    const struct {
        const char* query;
        std::string device;
        int port;
    } cases[] = {
        {"10.0.0.8", "Core Switch", 3},        // exact IP
        {"PRINTER-office", "Core Switch", 3},  // host name, any case
        {"back", "QSW-8", 1},                  // name substring
    };
    for (const auto& c : cases) {
        auto result = quarn({"ports", "find", c.query, "--json"});
        ASSERT_EQ(result.exit_code, 0) << c.query << result.err;
        const json rows = json::parse(result.out);
        ASSERT_EQ(rows.size(), 1u) << c.query;
        EXPECT_EQ(rows[0]["device_name"], c.device);
        EXPECT_EQ(rows[0]["port_idx"], c.port);
        EXPECT_EQ(rows[0]["connected"], true);
        EXPECT_EQ(rows[0].size(), 14u);
    }

    // The Device column narrows to fit the rows that are shown, so "QSW-8" gives a rule of 88
    // rather than 93.
    auto text = quarn({"ports", "find", "Back Camera", "-o", "text"});
    EXPECT_EQ(
        text.out,
        "Device   Port   Name             Link   Speed      PoE              TX         RX Connected\n" +
            std::string(88, '-') +
            "\n QSW-8    1     -                up     up         -                 -          - yes      "
            "\n");
    EXPECT_EQ(text.err, "\n1 port\n");
}

TEST_F(PortsE2E, FindFailures) {
    // "camera" matches three clients, but the conflict names only the two attached to switch
    // ports. Camera Unplugged is left out, and the exit code is 6.
    expect_failure(
        quarn({"ports", "find", "camera"}), "conflict", 6,
        "'camera' matches 2 devices on switch ports: Front Camera (02:5a:10:00:00:07) on Core Switch port 2, "
        "Back Camera (02:5a:10:00:00:0a) on QSW-8 port 1");
    // The only match has no port, so the message quotes the query.
    expect_failure(quarn({"ports", "find", "unplugged"}), "not_found", 4,
                   "Not found: No switch port with 'unplugged' attached");
    expect_failure(quarn({"ports", "find", "aa:bb:cc:dd:ee:ff"}), "not_found", 4,
                   "Not found: No switch port with 'aa:bb:cc:dd:ee:ff' attached");
    expect_failure(quarn({"ports", "find", "Ghost"}), "not_found", 4, "Not found: Client 'Ghost' has no MAC");
    expect_failure(quarn({"ports", "find", "nobody"}), "not_found", 4,
                   "Not found: No client matching 'nobody'");

    // A failed client read turns a name query into api_error with exit 5.
    sim_.fault("GET", stat_sta, sim::Fault::status_with(500, "boom", "text/plain"));
    auto failed = quarn({"ports", "find", "camera"});
    EXPECT_EQ(failed.exit_code, 5);
    EXPECT_EQ(error_object(failed.err)["kind"], "api_error");
}

// On a terminal only the words of the Link and Connected cells are coloured; their filling
// spaces follow the colour's end, so the columns line up as in the plain table.
TEST_F(PortsE2E, ColourOnATerminalKeepsTheFillingSpacesOutside) {
    // Offset 2 with limit 2 gives ports 3 and 4. "down" is dim with a full reset, and "up" is
    // green with a reset of the foreground only.
    auto list =
        quarn({"ports", "list", "0A-5A-20-00-00-02", "--offset", "2", "--limit", "2"}, StdoutMode::Terminal);
    ASSERT_TRUE(list.stdout_terminal);
    ASSERT_EQ(list.exit_code, 0) << list.err;
    EXPECT_EQ(
        list.out,
        "\x1b[1mPort   Name             Link   Speed      PoE              TX         RX\x1b[0m\n"
        "\x1b[2m" +
            std::string(70, '-') +
            "\x1b[0m\n"
            " 3     Printer          \x1b[2mdown\x1b[0m   down       off               -          -\n"
            " 4     Off Port         \x1b[32mup\x1b[39m     1000FD     on                -          -\n");
    EXPECT_EQ(list.err, "\n2 ports\n");

    // On a terminal find prints the text table. "yes" is green and "-" is dim.
    auto find = quarn({"ports", "find", "02-5A-10-00-00-07"}, StdoutMode::Terminal);
    ASSERT_EQ(find.exit_code, 0) << find.err;
    EXPECT_EQ(
        find.out,
        "\x1b[1mDevice        Port   Name             Link   Speed      PoE              TX         RX "
        "Connected\x1b[0m\n\x1b[2m" +
            std::string(93, '-') +
            "\x1b[0m\n"
            " Core Switch   2     Camera           \x1b[32mup\x1b[39m     100HD      4.6W         1.0 MB"
            "     2.0 KB \x1b[32myes\x1b[39m      \n"
            " Core Switch   1     Uplink           \x1b[32mup\x1b[39m     1000FD     -            1.5 KB"
            "        5 B \x1b[2m-\x1b[0m        \n");
    EXPECT_EQ(find.err, "\n2 ports\n");
}

// ---- ports cycle ------------------------------------------------------------------------------

TEST_F(PortsE2E, CycleWithoutYesOrTerminalSendsNothing) {
    // Without --yes, and with piped output, there is no way to ask, so the run ends with exit 2
    // and a hint. The second MAC exists on no device.
    for (const char* mac : {"0a:5a:20:00:00:02", "02:11:22:33:44:55"}) {  // consent comes before the lookup
        auto result = quarn({"ports", "cycle", mac, "2"});
        EXPECT_EQ(result.exit_code, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(error_object(result.err),
                  json::parse(R"({"hint": "Re-run with --yes to confirm.", "kind": "confirmation_required",
                                  "message": "Destructive action 'power-cycle' requires confirmation."})"));
    }
    // Not even the device list is read.
    EXPECT_TRUE(sim_.requests().empty());
}

// Port 1 lacks port_poe, port 4 has poe_mode off although poe_enable is true, and port 3 has
// poe_enable false. Each is refused as a conflict with exit 6.
TEST_F(PortsE2E, CyclePoeChecksAreConflicts) {
    const struct {
        const char* port;
        std::string message;
    } cases[] = {
        {"1",
         "Port 1 on 0a:5a:20:00:00:02 does not support PoE. Run `quarn ports list 0a:5a:20:00:00:02` to see "
         "PoE-capable ports."},
        {"4", "PoE is administratively disabled on port 4 of 0a:5a:20:00:00:02 (poe_mode=off)"},
        {"3",
         "Port 3 on 0a:5a:20:00:00:02 is not currently delivering PoE (poe_enable=false), so there is no "
         "power "
         "to cycle."},
    };
    for (const auto& c : cases) {
        expect_failure(quarn({"ports", "cycle", "0A-5A-20-00-00-02", c.port, "--yes"}), "conflict", 6,
                       c.message);
    }
    expect_failure(quarn({"ports", "cycle", "0A-5A-20-00-00-02", "9", "--yes"}), "not_found", 4,
                   "Not found: Port 9 on 0a:5a:20:00:00:02");
    // No POST reaches devmgr for any refused port.
    EXPECT_TRUE(sim_.requests_to(devmgr).empty());
}

TEST_F(PortsE2E, CycleWithYesSendsTheRequest) {
    // With --yes and --json the result object is printed and standard error stays empty.
    auto result = quarn({"ports", "cycle", "0A-5A-20-00-00-02", "2", "--yes", "--json"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out,
              "{\n  \"action\": \"power-cycle\",\n  \"mac\": \"0a:5a:20:00:00:02\",\n  \"port_idx\": 2,\n"
              "  \"status\": \"ok\"\n}\n");
    EXPECT_EQ(result.err, "");  // no detail, no question
    // The printed object has to contain every field that the schema declares for `ports cycle`.
    for (const auto& field : schema::fields::ports_cycle)
        EXPECT_TRUE(json::parse(result.out).contains(field.name));

    // In text mode standard output stays empty, and the progress line goes to standard error.
    auto text = quarn({"ports", "cycle", "0a5a20000002", "2", "--yes", "-o", "text"});
    ASSERT_EQ(text.exit_code, 0) << text.err;
    EXPECT_EQ(text.out, "");
    EXPECT_EQ(text.err, "Power-cycling port 2 on 0a:5a:20:00:00:02\n");

    // There is one POST for each successful run, and both carry the normalised MAC and an integer
    // port index.
    const auto requests = sim_.requests_to(devmgr);
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(json::parse(request.body),
                  json::parse(R"({"cmd": "power-cycle", "mac": "0a:5a:20:00:00:02", "port_idx": 2})"));
    }
}

TEST_F(PortsE2E, CycleRefusedByTheControllerIsAnError) {
    // A 200 response with meta.rc "error" fails with api_error and exit 5, and the controller's
    // msg is kept in the message.
    sim_.fault(
        "POST", devmgr,
        sim::Fault::status_with(200, R"({"meta": {"rc": "error", "msg": "api.err.PoeBusy"}, "data": []})"));
    auto result = quarn({"ports", "cycle", "0a:5a:20:00:00:02", "2", "--yes", "--json"});
    EXPECT_EQ(result.exit_code, 5);
    EXPECT_EQ(result.out, "");
    const json error = error_object(result.err);
    EXPECT_EQ(error["kind"], "api_error");
    EXPECT_THAT(error["message"].get<std::string>(), HasSubstr("api.err.PoeBusy"));
}

// On a real terminal without --yes, the detail line shows the attached MAC, the raw 4.56 W and the
// class, and then the prompt. Declining exits 2 and sends nothing, while accepting sends one
// request.
TEST_F(PortsE2E, CycleAtATerminalAsksAfterTheDetail) {
    const std::string quarn_bin = QUARN_BIN;
    TmuxSession tmux(terminal_env() + "PS1='$ ' bash --norc --noprofile");
    ASSERT_TRUE(tmux.started());

    tmux.send(quarn_bin + " ports cycle 0a-5a-20-00-00-02 2 -o text; echo exit=$?", true);
    tmux.send("Enter");
    ASSERT_TRUE(tmux.wait_for_screen("Power-cycle this port? (y/N):")) << tmux.screen();
    EXPECT_THAT(tmux.screen(), HasSubstr("Port 2 on Core Switch (0a:5a:20:00:00:02)\n"
                                         "  attached: 02:5a:10:00:00:07  \u2022  4.56 W  \u2022  Class 3\n"
                                         "Power-cycle this port? (y/N):"));
    tmux.send("n", true);
    tmux.send("Enter");
    ASSERT_TRUE(tmux.wait_for_screen("exit=2")) << tmux.screen();
    EXPECT_THAT(tmux.screen(), HasSubstr("Aborted: confirmation declined."));
    EXPECT_TRUE(sim_.requests_to(devmgr).empty());

    // Clearing the screen first keeps the earlier prompt from satisfying the next wait.
    tmux.send("clear; " + quarn_bin + " ports cycle 0a-5a-20-00-00-02 2 -o text; echo exit=$?", true);
    tmux.send("Enter");
    ASSERT_TRUE(tmux.wait_for_screen("Power-cycle this port? (y/N):")) << tmux.screen();
    tmux.send("y", true);
    tmux.send("Enter");
    ASSERT_TRUE(tmux.wait_for_screen("exit=0")) << tmux.screen();
    EXPECT_THAT(tmux.screen(), HasSubstr("Power-cycling port 2 on 0a:5a:20:00:00:02"));
    // Exactly one request was made, because the declined run sent none.
    const auto requests = sim_.requests_to(devmgr);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(json::parse(requests[0].body),
              json::parse(R"({"cmd": "power-cycle", "mac": "0a:5a:20:00:00:02", "port_idx": 2})"));
}

}  // namespace
}  // namespace quarn::testing
