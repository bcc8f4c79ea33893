// The clients commands end to end: the real binary against the simulated controller, with
// exact tables, JSON envelopes and results, exit codes, consent for destructive commands
// (also at a terminal, through tmux) and watch mode.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "sim/sim.hpp"
#include "support/run_process.hpp"
#include "support/scoped_env.hpp"

namespace quarn::testing {
namespace {

using ::testing::HasSubstr;
using json = nlohmann::json;

// Four integration-list clients with mixed MAC spellings: upper case, lower case, dashes, and one
// with no MAC at all. One type is also lower case. The expected outputs below show that MACs print
// lower case with colons, a missing MAC prints as "-", and the type is kept as given.
const char* const fixture_clients = R"([
  {"macAddress": "02:5A:10:00:00:01", "name": "Laptop 00:01", "type": "WIRELESS", "connectedAt": "2026-12-01T10:00:00Z", "ipAddress": "10.9.9.9"},
  {"macAddress": "02:5a:10:00:00:02", "hostname": "nas", "type": "WIRED"},
  {"macAddress": "02-5a-10-00-00-03", "name": "Kitchen Pi", "type": "WIRELESS"},
  {"name": "Ghost", "type": "wired"}
])";

const char* const fixture_stations = R"([
  {"_id": "s1", "mac": "02:5a:10:00:00:01", "name": "Laptop 00:01", "ip": "192.168.1.20", "is_wired": false,
   "essid": "Home", "signal": -61, "uptime": 7260, "tx_bytes": 5000, "rx_bytes": 200000, "network": "Default",
   "ap_mac": "0A:5A:20:00:00:02"},
  {"_id": "s2", "mac": "02:5A:10:00:00:02", "hostname": "nas", "ip": "192.168.1.30", "is_wired": true,
   "tx_bytes": 3000000000, "rx_bytes": 1000, "blocked": true, "vlan": 20, "network": "IoT", "essid": "never shown"},
  {"_id": "s9", "mac": "02:5a:10:00:00:09", "name": "Printer", "ip": "192.168.1.90", "is_wired": true, "tx_bytes": 10}
])";

// The full text table for the fixtures. Kitchen Pi has no station, so its IP is "-". Ghost has
// neither MAC nor IP. The rule is 56 dashes, and it shrinks when the name column narrows.
const std::string clients_table = "Name         MAC                 IP              Type\n" +
                                  std::string(56, '-') +
                                  "\n"
                                  " Laptop      02:5a:10:00:00:01   192.168.1.20    WIRELESS\n"
                                  " nas         02:5a:10:00:00:02   192.168.1.30    WIRED\n"
                                  " Kitchen Pi  02:5a:10:00:00:03   -               WIRELESS\n"
                                  " Ghost       -                   -               wired\n";

// Every test gets a fresh simulator loaded with the fixtures above and an empty home folder, so
// neither requests nor configuration carry over between tests.
class ClientsE2E : public ::testing::Test {
  protected:
    // The fixtures are replaced before any command runs. Tests that need other data edit them
    // later through with_fixtures.
    void SetUp() override {
        sim_.with_fixtures([](sim::Fixtures& f) {
            f.clients = sim::Json::parse(fixture_clients);
            f.stations = sim::Json::parse(fixture_stations);
        });
    }

    // Passes host and API key through the environment and optional text on standard input.
    // Standard output is a pipe, which is why a command without -o text answers in JSON.
    ProcessResult quarn(std::vector<std::string> args, std::string stdin_text = "") {
        ProcessOptions options;
        options.env = {{"QUARN_HOST", sim_.url()}, {"QUARN_API_KEY", sim_.options().api_key}};
        options.stdin_text = std::move(stdin_text);
        return run_quarn(args, home_.path(), options);
    }

    // Counts the requests the simulator recorded for the path. Tests clear the record when a count
    // must belong to one command only.
    std::size_t requests_to(std::string_view path) const { return sim_.requests_to(path).size(); }

    sim::Sim sim_;
    TempFolder home_;
};

// The single station-manager endpoint that block, unblock and kick all POST to, each with its own
// cmd value.
std::string stamgr_path() { return "/proxy/network/api/s/default/cmd/stamgr"; }

// The JSON error object: the last line of standard error.
json error_object(const std::string& err) {
    // Drops one trailing newline, then parses what follows the last remaining newline. For
    // example, "Error: x\n{...}\n" gives "{...}". A one-line text is parsed whole.
    std::string text = err;
    if (text.ends_with('\n')) text.pop_back();
    const auto newline = text.rfind('\n');
    return json::parse(newline == std::string::npos ? text : text.substr(newline + 1));
}

// The table goes to standard output. The count line, led by a blank line, goes to standard error,
// so --quiet removes only the count.
TEST_F(ClientsE2E, ListTextTableAndCountLine) {
    auto result = quarn({"clients", "list", "-o", "text"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, clients_table);
    EXPECT_EQ(result.err, "\n4 clients\n");

    auto quiet = quarn({"clients", "list", "-o", "text", "--quiet"});
    EXPECT_EQ(quiet.out, clients_table);
    EXPECT_EQ(quiet.err, "");
}

TEST_F(ClientsE2E, ListFiltersPageAndTableIgnoresFields) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
        std::string err;
    };
    // When only nas is left, the longest name is 3 characters. The name column then falls from 13
    // to 7 wide, and the rule loses those 6 characters: 56 becomes 50 dashes.
    const std::string header =
        "Name   MAC                 IP              Type\n" + std::string(50, '-') + "\n";
    // "PI" finds "Kitchen Pi", so name matching ignores case. An offset of 9 past four clients
    // still prints the header, with a count of 0. The --fields mac option leaves the text table
    // untouched, while --limit 1 --offset 1 picks the second client.
    const Case cases[] = {
        {{"--wired"}, header + " nas   02:5a:10:00:00:02   192.168.1.30    WIRED\n", "\n1 clients\n"},
        {{"--name", "PI"},
         "Name         MAC                 IP              Type\n" + std::string(56, '-') +
             "\n Kitchen Pi  02:5a:10:00:00:03   -               WIRELESS\n",
         "\n1 clients\n"},
        {{"--offset", "9"}, header, "\n0 clients\n"},
        {{"--limit", "1", "--offset", "1", "--fields", "mac"},
         header + " nas   02:5a:10:00:00:02   192.168.1.30    WIRED\n",
         "\n1 clients\n"},
    };
    for (const auto& c : cases) {
        // Every case shares these leading arguments; only the options appended from the case
        // differ.
        std::vector<std::string> args{"clients", "list", "--output", "text"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto result = quarn(args);
        SCOPED_TRACE(::testing::PrintToString(c.args));
        EXPECT_EQ(result.exit_code, 0) << result.err;
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
    }
}

TEST_F(ClientsE2E, ListJsonEnvelopeWithPageAndFields) {
    // The total of 4 counts every client before paging. The single item has all fields in key
    // order, with the station's values merged in. vlan is null because s1 has none, and blocked is
    // false though s1 has no blocked key.
    auto result = quarn({"clients", "list", "--json", "--limit", "1", "--offset", "0"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err, "");  // no count line in JSON mode
    EXPECT_EQ(
        result.out,
        "{\n  \"items\": [\n    {\n      \"blocked\": false,\n      \"connected_at\": "
        "\"2026-12-01T10:00:00Z\",\n"
        "      \"ip\": \"192.168.1.20\",\n      \"mac\": \"02:5a:10:00:00:01\",\n      \"name\": "
        "\"Laptop\",\n"
        "      \"network\": \"Default\",\n      \"rx_bytes\": 200000,\n      \"signal\": -61,\n"
        "      \"ssid\": \"Home\",\n      \"tx_bytes\": 5000,\n      \"type\": \"WIRELESS\",\n"
        "      \"uptime\": 7260,\n      \"vlan\": null\n    }\n  ],\n  \"limit\": 1,\n  \"offset\": 0,\n"
        "  \"total\": 4\n}\n");

    // Piped standard output means JSON; --fields narrows the items only.
    auto selected = quarn({"clients", "list", "--fields", "name, mac", "--offset", "2", "--limit", "5"});
    ASSERT_EQ(selected.exit_code, 0) << selected.err;
    // The "name, mac" spelling with a space is accepted. Offset 2 leaves only two of the four
    // clients even with limit 5, and Ghost's missing MAC comes out as null.
    EXPECT_EQ(
        json::parse(selected.out),
        json::parse(
            R"({"items": [{"mac": "02:5a:10:00:00:03", "name": "Kitchen Pi"}, {"mac": null, "name": "Ghost"}],
                              "limit": 5, "offset": 2, "total": 4})"));

    // --wireless keeps Laptop and Kitchen Pi but not Ghost, whose type is "wired", so total is 2.
    // --limit 0 yields an empty items array.
    auto both = quarn({"clients", "list", "--json", "--wireless", "--limit", "0"});
    EXPECT_EQ(json::parse(both.out), json::parse(R"({"items": [], "limit": 0, "offset": 0, "total": 2})"));
}

TEST_F(ClientsE2E, UnknownFieldFailsBeforeAnyConfigurationIsRead) {
    // No host and no API key anywhere: the field check still comes first.
    ProcessResult result = run_quarn({"clients", "list", "--fields", "name,bogus"}, home_.path());
    // Exit code 2 with nothing on standard output. The text message lists the valid fields, and
    // the last line of standard error still holds the JSON error object.
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(result.err,
                HasSubstr("Error: unknown field in --fields: bogus. Valid fields: name, mac, ip"));
    EXPECT_THAT(result.err, ::testing::Not(HasSubstr("No host specified")));
    const json error = error_object(result.err)["error"];
    EXPECT_EQ(error["kind"], "config_error");
    EXPECT_EQ(error["hint"], "run `quarn schema` to see output_fields for each command");
    // The simulator saw no request at all, so the field check ran before any network call.
    EXPECT_TRUE(sim_.requests().empty());
}

TEST_F(ClientsE2E, ListPagesThroughTheIntegrationList) {
    // 450 generated clients need pages of 200 at offsets 0, 200 and 400; the last page holds the
    // remaining 50.
    sim::Sim big(sim::SimOptions{.sizes = {.clients = 450}});
    ProcessOptions options;
    options.env = {{"QUARN_HOST", big.url()}, {"QUARN_API_KEY", big.options().api_key}};
    auto result = run_quarn({"clients", "list", "--json", "--limit", "1000"}, home_.path(), options);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    const json envelope = json::parse(result.out);
    EXPECT_EQ(envelope["total"], 450);
    ASSERT_EQ(envelope["items"].size(), 450u);
    // Every generated client has its station: the IP column is filled from the legacy list.
    for (const auto& item : envelope["items"]) EXPECT_TRUE(item["ip"].is_string());
    std::vector<std::string> queries;
    // Only the page requests end in /clients. Their queries show the page size and that paging
    // stops once all 450 items are in hand.
    for (const auto& request : big.requests())
        if (request.path.ends_with("/clients")) queries.push_back(request.query);
    EXPECT_EQ(queries, (std::vector<std::string>{"offset=0&limit=200", "offset=200&limit=200",
                                                 "offset=400&limit=200"}));
    // The station list is read once for the whole listing, not once per page.
    EXPECT_EQ(big.requests_to("/proxy/network/api/s/default/stat/sta").size(), 1u);
}

// A controller that serves one connection at a time, keeping it open between requests: the
// list asks the site, every page, then the stations, one after the other on one connection,
// and gets them all.
TEST_F(ClientsE2E, ListAsksInOrderOnOneConnection) {
    // This simulator serves one connection at a time and keeps it alive for 60 seconds. Every
    // request of a run therefore travels on one connection, in the order checked below.
    sim::Sim one(
        sim::SimOptions{.keep_alive_seconds = 60, .one_connection = true, .sizes = {.clients = 450}});
    std::string site;
    // The site id is generated by the simulator, so it is read back to build the expected page
    // targets.
    one.with_fixtures([&](sim::Fixtures& f) { site = f.site_id; });
    ProcessOptions options;
    options.env = {{"QUARN_HOST", one.url()}, {"QUARN_API_KEY", one.options().api_key}};
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"clients", "list", "--json", "--limit", "1000"},
          {"clients", "list", "-o", "text"}}) {
        // Clearing before each run makes the recorded targets belong to that run alone. The text
        // run must show the same order as the JSON run.
        one.clear_requests();
        const auto result = run_quarn(args, home_.path(), options);
        ASSERT_EQ(result.exit_code, 0) << result.err;
        // Only the first argument list has "--json" at index 2; the text run skips the item
        // checks.
        if (args[2] == "--json") {
            EXPECT_EQ(result.err, "");
            const json envelope = json::parse(result.out);
            ASSERT_EQ(envelope["items"].size(), 450u);
            for (const auto& item : envelope["items"]) EXPECT_TRUE(item["ip"].is_string());
        }
        std::vector<std::string> targets;
        for (const auto& request : one.requests()) targets.push_back(request.target);
        const std::string pages = "/proxy/network/integration/v1/sites/" + site + "/clients";
        // The site list comes first because the page paths need its id. The station list follows
        // the last page.
        EXPECT_EQ(targets, (std::vector<std::string>{
                               "/proxy/network/integration/v1/sites", pages + "?offset=0&limit=200",
                               pages + "?offset=200&limit=200", pages + "?offset=400&limit=200",
                               "/proxy/network/api/s/default/stat/sta"}));
    }
}

// When several requests would fail, the failure reported is the first in request order (pages
// in order, then the stations), with the same message and exit code as that failure alone, and
// nothing is asked after it.
TEST_F(ClientsE2E, ListReportsTheFirstFailureInRequestOrder) {
    sim::Sim big(sim::SimOptions{.sizes = {.clients = 450}});
    std::string site;
    big.with_fixtures([&](sim::Fixtures& f) { site = f.site_id; });
    const std::string pages = "/proxy/network/integration/v1/sites/" + site + "/clients";
    const std::string second_page = pages + "?offset=200&limit=200";
    const std::string first_page = pages + "?offset=0&limit=200";
    const std::string sta = "/proxy/network/api/s/default/stat/sta";
    // Delays a fault by 400 ms. If requests overlapped, a quicker station failure would arrive
    // first. A delayed page fault still winning shows that request order, not timing, picks the
    // reported failure.
    const auto late = [](sim::Fault fault) {
        fault.delay = std::chrono::milliseconds(400);
        return fault;
    };
    struct Faults {
        std::string page_path;  // empty: no page fails
        std::optional<sim::Fault> page;
        std::optional<sim::Fault> station;
    };
    struct Case {
        std::string name;
        Faults both;       // the page fault and a station fault
        Faults page_only;  // the same page fault alone: what must be reported
    };
    // Four failures with distinct messages: a 500, a 200 whose body the case names undecodable, a
    // 401, and a 200 whose envelope reports an error. Whichever one is reported can be told apart.
    const sim::Fault broken_page = sim::Fault::status_with(500, R"({"message":"page broke"})");
    const sim::Fault undecodable_page =
        sim::Fault::status_with(200, R"({"totalCount":450,"data":[{"name":7}]})");
    const sim::Fault refused_stations = sim::Fault::status_with(401, "stations refused");
    const sim::Fault busy_stations =
        sim::Fault::status_with(200, R"({"meta":{"rc":"error","msg":"api.err.Busy"},"data":[]})");
    const Case cases[] = {
        {"second page fails late, stations fail at once",
         {second_page, late(broken_page), refused_stations},
         {second_page, late(broken_page), std::nullopt}},
        {"second page does not decode, stations refuse the envelope",
         {second_page, undecodable_page, busy_stations},
         {second_page, undecodable_page, std::nullopt}},
        {"first page fails, stations come late and fail",
         {first_page, broken_page, late(refused_stations)},
         {first_page, broken_page, std::nullopt}},
        {"first page fails late, stations fail at once",
         {first_page, late(sim::Fault::status_with(404, "no such list")), busy_stations},
         {first_page, late(sim::Fault::status_with(404, "no such list")), std::nullopt}},
    };
    ProcessOptions options;
    options.env = {{"QUARN_HOST", big.url()}, {"QUARN_API_KEY", big.options().api_key}};
    // Each run starts with no faults and installs only those given, so no fault lingers from the
    // previous run.
    const auto run = [&](const Faults& faults, const std::vector<std::string>& args) {
        big.clear_faults();
        if (faults.page) big.fault("GET", faults.page_path, *faults.page);
        if (faults.station) big.fault("GET", sta, *faults.station);
        return run_quarn(args, home_.path(), options);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"clients", "list", "--json"}, {"clients", "list", "-o", "text"}}) {
            // The page fault alone gives the output to expect. Requests are cleared after it, so
            // the station count below covers only the run with both faults.
            const auto expected = run(c.page_only, args);
            big.clear_requests();
            const auto both = run(c.both, args);
            // With both faults installed the station list is never asked for, so the page failure
            // ends the command before the station request.
            EXPECT_EQ(big.requests_to(sta).size(), 0u);
            // An empty page path and no page fault install the station fault alone. Its differing
            // output proves the order decided which failure was shown.
            const auto stations_only = run(Faults{"", std::nullopt, c.both.station}, args);
            EXPECT_NE(expected.exit_code, 0);
            EXPECT_EQ(both.exit_code, expected.exit_code);
            EXPECT_EQ(both.out, "");
            EXPECT_EQ(both.err, expected.err);
            // The station failure alone reads differently, so the order is what chose.
            EXPECT_NE(stations_only.exit_code, 0);
            EXPECT_NE(stations_only.err, expected.err);
        }
    }
    big.clear_faults();
}

TEST_F(ClientsE2E, ShowTextAndJson) {
    // The MAC is typed with dashes and in upper case and still matches. Uptime 7260 s is 2 h plus
    // 60 s, shown as "2h 1m". 5000 and 200000 bytes over 1024 give 4.9 KB and 195.3 KB. The AP MAC
    // is lower-cased.
    auto text = quarn({"clients", "show", "02-5A-10-00-00-01", "-o", "text"});
    ASSERT_EQ(text.exit_code, 0) << text.err;
    EXPECT_EQ(
        text.out,
        "Laptop 00:01\n  MAC:     02:5a:10:00:00:01\n  IP:      192.168.1.20\n  Type:    Wireless\n"
        "  Uptime:  2h 1m\n  TX:      4.9 KB\n  RX:      195.3 KB\n  Signal:  -61 dBm\n  SSID:    Home\n"
        "  AP:      0a:5a:20:00:00:02\n  Network:  Default\n");
    EXPECT_EQ(text.err, "");

    // A bare 12-digit MAC works too. The wired view prints no uptime, signal or SSID lines even
    // though s2 has an essid. 3000000000 bytes over 1024³ is about 2.79, shown as 2.8 GB, while
    // 1000 stays in bytes.
    auto wired = quarn({"clients", "show", "025a10000002", "-o", "text"});
    EXPECT_EQ(
        wired.out,
        "nas\n  MAC:     02:5a:10:00:00:02\n  IP:      192.168.1.30\n  Type:    Wired\n  TX:      2.8 GB\n"
        "  RX:      1000 B\n  Network:  IoT\n  VLAN:    20\n  Blocked:  yes\n");

    auto json_out = quarn({"clients", "show", "02:5a:10:00:00:02", "--json"});
    ASSERT_EQ(json_out.exit_code, 0) << json_out.err;
    // JSON keeps the station's upper-case MAC and its essid as ssid, and gives null for fields the
    // station lacks.
    EXPECT_EQ(json::parse(json_out.out),
              json::parse(R"({"ap_mac": null, "blocked": true, "ip": "192.168.1.30",
        "mac": "02:5A:10:00:00:02", "name": "nas", "network": "IoT", "rx_bytes": 1000, "signal": null,
        "ssid": "never shown", "tx_bytes": 3000000000, "uptime": null, "vlan": 20, "wired": true})"));
}

TEST_F(ClientsE2E, ShowAndSetFixedIpOfAnUnknownClientAreNotFound) {
    // Both commands fail the same way: exit 4 and a not_found message that repeats the MAC exactly
    // as typed.
    for (std::vector<std::string> args : {std::vector<std::string>{"clients", "show", "AA:BB:CC:DD:EE:FF"},
                                          {"clients", "set-fixed-ip", "AA:BB:CC:DD:EE:FF", "192.168.1.5"}}) {
        auto result = quarn(args);
        EXPECT_EQ(result.exit_code, 4);
        EXPECT_EQ(result.out, "");
        const json error = error_object(result.err)["error"];
        EXPECT_EQ(error["kind"], "not_found");
        EXPECT_EQ(error["message"], "Not found: Client with MAC AA:BB:CC:DD:EE:FF");
    }
    // Neither command sent anything to the user record path.
    EXPECT_EQ(requests_to("/proxy/network/api/s/default/rest/user"), 0u);
}

TEST_F(ClientsE2E, SetFixedIpUpdatesTheUserRecord) {
    // An IPv6 address is accepted. The PUT goes to the record named by the matching station's _id,
    // s1.
    auto result = quarn(
        {"clients", "set-fixed-ip", "02-5A-10-00-00-01", "fd00::10", "--name", "Work laptop", "-o", "text"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, "");
    // Text mode reports each change on its own line of standard error and leaves standard output
    // empty.
    EXPECT_EQ(result.err, "Set fixed IP fd00::10 for 02:5a:10:00:00:01\nSet name: Work laptop\n");
    auto puts = sim_.requests_to("/proxy/network/api/s/default/rest/user/s1");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].method, "PUT");
    // The body carries the normalised MAC, use_fixedip and the address. name and noted true come
    // with --name.
    EXPECT_EQ(json::parse(puts[0].body), json::parse(R"({"mac": "02:5a:10:00:00:01", "use_fixedip": true,
        "fixed_ip": "fd00::10", "name": "Work laptop", "noted": true})"));

    auto json_out = quarn({"clients", "set-fixed-ip", "02:5a:10:00:00:02", "192.168.1.31", "--json"});
    ASSERT_EQ(json_out.exit_code, 0) << json_out.err;
    // In JSON mode the result object is printed on standard output, keyed by action, ip, mac and
    // status.
    EXPECT_EQ(
        json::parse(json_out.out),
        json::parse(
            R"({"action": "set_fixed_ip", "ip": "192.168.1.31", "mac": "02:5a:10:00:00:02", "status": "ok"})"));
}

TEST_F(ClientsE2E, SetFixedIpFallsBackToCreatingTheRecordOnNotFound) {
    // A 404 to the update makes the binary create the record instead, with one POST to the
    // collection path.
    sim_.fault("PUT", "/proxy/network/api/s/default/rest/user/s1",
               sim::Fault::status_with(404, R"({"meta":{"rc":"error","msg":"api.err.NotFound"},"data":[]})"));
    auto result = quarn({"clients", "set-fixed-ip", "02:5a:10:00:00:01", "192.168.1.21", "--json"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    auto posts = sim_.requests_to("/proxy/network/api/s/default/rest/user");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].method, "POST");
    EXPECT_EQ(json::parse(posts[0].body)["fixed_ip"], "192.168.1.21");

    // Any other refusal of the update is reported as it is, without a second request.
    sim_.clear_requests();
    // A 400 gets exit 5 and client_error, and no POST follows.
    sim_.fault(
        "PUT", "/proxy/network/api/s/default/rest/user/s1",
        sim::Fault::status_with(400, R"({"meta":{"rc":"error","msg":"api.err.InvalidFixedIP"},"data":[]})"));
    auto refused = quarn({"clients", "set-fixed-ip", "02:5a:10:00:00:01", "192.168.1.21", "--json"});
    EXPECT_EQ(refused.exit_code, 5);
    EXPECT_EQ(error_object(refused.err)["error"]["kind"], "client_error");
    EXPECT_EQ(requests_to("/proxy/network/api/s/default/rest/user"), 0u);

    // A 200 answer whose envelope refuses the update is an error, not a success.
    sim_.fault(
        "PUT", "/proxy/network/api/s/default/rest/user/s1",
        sim::Fault::status_with(200, R"({"meta":{"rc":"error","msg":"api.err.FixedIpInUse"},"data":[]})"));
    // A 200 whose envelope reports rc error gives exit 5 and api_error, carrying the controller's
    // message. The success line is never printed.
    auto in_use = quarn({"clients", "set-fixed-ip", "02:5a:10:00:00:01", "192.168.1.21", "-o", "text"});
    EXPECT_EQ(in_use.exit_code, 5);
    EXPECT_THAT(in_use.err, ::testing::Not(HasSubstr("Set fixed IP")));
    EXPECT_EQ(error_object(in_use.err)["error"]["kind"], "api_error");
    EXPECT_THAT(error_object(in_use.err)["error"]["message"].get<std::string>(),
                HasSubstr("api.err.FixedIpInUse"));
}

TEST_F(ClientsE2E, SetFixedIpRefusesAnInvalidAddressBeforeAnyRequest) {
    // 300 is out of octet range, so the command stops with exit 2 before any request. With
    // --quiet, standard error holds just the one error line.
    auto result = quarn({"clients", "set-fixed-ip", "AA-BB-CC-DD-EE-FF", "192.168.1.300", "--quiet"});
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "Error: Invalid IP address: 192.168.1.300\n");
    EXPECT_TRUE(sim_.requests().empty());
}

TEST_F(ClientsE2E, StationActionsWithYes) {
    struct Case {
        std::string command;
        std::string cmd;
        std::string message;
    };
    // Each command name pairs with the stamgr cmd value it sends and the message it prints.
    const Case cases[] = {{"block", "block-sta", "Blocked 02:5a:10:00:00:01"},
                          {"unblock", "unblock-sta", "Unblocked 02:5a:10:00:00:01"},
                          {"kick", "kick-sta", "Kicked 02:5a:10:00:00:01"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Cleared so exactly one stamgr request is counted for the text run.
        sim_.clear_requests();
        auto text = quarn({"clients", c.command, "02-5A-10-00-00-01", "--yes", "-o", "text"});
        ASSERT_EQ(text.exit_code, 0) << text.err;
        EXPECT_EQ(text.out, "");
        EXPECT_EQ(text.err, c.message + "\n");
        auto sent = sim_.requests_to(stamgr_path());
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].method, "POST");
        EXPECT_EQ(json::parse(sent[0].body), (json{{"cmd", c.cmd}, {"mac", "02:5a:10:00:00:01"}}));

        // JSON mode prints the result with keys in order, and --quiet leaves standard error empty.
        auto result = quarn({"clients", c.command, "02:5a:10:00:00:01", "--yes", "--json", "--quiet"});
        ASSERT_EQ(result.exit_code, 0) << result.err;
        EXPECT_EQ(result.out, "{\n  \"action\": \"" + c.command +
                                  "\",\n  \"mac\": \"02:5a:10:00:00:01\",\n  \"status\": \"ok\"\n}\n");
        EXPECT_EQ(result.err, "");
    }
    // In text mode --quiet silences the success line too, so both streams are empty.
    auto quiet = quarn({"clients", "kick", "02:5a:10:00:00:01", "--yes", "-o", "text", "--quiet"});
    EXPECT_EQ(quiet.exit_code, 0);
    EXPECT_EQ(quiet.out + quiet.err, "");
}

TEST_F(ClientsE2E, StationActionsNeedConsentWithoutATerminal) {
    for (std::string command : {"block", "unblock", "kick"}) {
        // A "y" on standard input does not count as consent when standard input is not a terminal.
        // The refusal is exit 2 with a one-line compact JSON error.
        auto result = quarn({"clients", command, "02:5a:10:00:00:01"}, "y\n");
        EXPECT_EQ(result.exit_code, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err,
                  "{\"error\":{\"hint\":\"Re-run with --yes to confirm.\",\"kind\":\"confirmation_required\","
                  "\"message\":\"Destructive action '" +
                      command + "' requires confirmation.\"}}\n");
    }
    // None of the three commands posted to the station manager.
    EXPECT_EQ(requests_to(stamgr_path()), 0u);
}

TEST_F(ClientsE2E, RefusedOrFailedActionsAreErrors) {
    struct Case {
        sim::Fault fault;
        int exit_code;
        std::string kind;
        std::string message;
    };
    // Exit codes by answer: refused envelope 5, 401 gives 3, 404 gives 4, 429 gives 5. Cases with
    // an empty message check only the kind, since every string contains the empty string.
    const Case cases[] = {
        // The controller answers 200 but refuses the command: never a success.
        {sim::Fault::status_with(200, R"({"meta":{"rc":"error","msg":"api.err.NoSuchStation"},"data":[]})"),
         5, "api_error", "api.err.NoSuchStation"},
        {sim::Fault::status_with(401, "Unauthorized"), 3, "auth_error", ""},
        {sim::Fault::status_with(404, "gone"), 4, "not_found", ""},
        {sim::Fault::status_with(429, "slow down"), 5, "retry_later", ""},
    };
    for (const auto& c : cases) {
        // Faults are cleared first, so only this case's fault applies.
        sim_.clear_faults();
        sim_.fault("POST", stamgr_path(), c.fault);
        auto result = quarn({"clients", "block", "02:5a:10:00:00:01", "--yes", "-o", "text"});
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(result.exit_code, c.exit_code);
        EXPECT_EQ(result.out, "");
        EXPECT_THAT(result.err, ::testing::Not(HasSubstr("Blocked")));
        const json error = error_object(result.err)["error"];
        EXPECT_EQ(error["kind"], c.kind);
        EXPECT_THAT(error["message"].get<std::string>(), HasSubstr(c.message));
    }
    // An unknown station is the controller's 400: a client error.
    sim_.clear_faults();
    // A MAC missing from the fixtures is still sent. The controller answers 400, which gives exit
    // 5 and client_error rather than the not_found that show produces.
    auto unknown = quarn({"clients", "kick", "AA:BB:CC:DD:EE:FF", "--yes"});
    EXPECT_EQ(unknown.exit_code, 5);
    EXPECT_EQ(error_object(unknown.err)["error"]["kind"], "client_error");
}

TEST_F(ClientsE2E, TopTableJsonAndCountLine) {
    // Rows sort by total bytes: nas with 3000001000 comes before Laptop with 205000, and
    // 205000/1024 is 200.2 KB. -n 2 keeps two of the three stations.
    auto text = quarn({"clients", "top", "-n", "2", "-o", "text"});
    ASSERT_EQ(text.exit_code, 0) << text.err;
    EXPECT_EQ(text.out,
              "Name     MAC                 IP                      TX         RX      Total\n" +
                  std::string(72, '-') +
                  "\n"
                  " nas     02:5a:10:00:00:02   192.168.1.30        2.8 GB     1000 B     2.8 GB\n"
                  " Laptop  02:5a:10:00:00:01   192.168.1.20        4.9 KB   195.3 KB   200.2 KB\n");
    EXPECT_EQ(text.err, "\nTop 2 of 3 clients by bandwidth\n");

    auto all = quarn({"clients", "top", "--json"});
    ASSERT_EQ(all.exit_code, 0) << all.err;
    // Printer has no rx_bytes, so both its rx and total are null, and it comes last at index 2.
    const json rows = json::parse(all.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2], json::parse(R"({"ip": "192.168.1.90", "mac": "02:5a:10:00:00:09", "name": "Printer",
                                       "rx_bytes": null, "total_bytes": null, "tx_bytes": 10})"));
    EXPECT_EQ(all.err, "\nTop 3 of 3 clients by bandwidth\n");

    // -n 0 prints an empty array, and --quiet drops the count line.
    auto none = quarn({"clients", "top", "-n", "0", "--json", "--quiet"});
    EXPECT_EQ(none.out, "[]\n");
    EXPECT_EQ(none.err, "");
}

// The station list is read into a list sized from the client count; a body that fails to read
// fails exactly as every other station read does (clients top reads it the plain way).
TEST_F(ClientsE2E, StationListThatFailsToReadFailsAsEveryStationReadDoes) {
    const std::string sta = "/proxy/network/api/s/default/stat/sta";
    // A wrong _id type, a truncated array, a duplicated data key, no data key, text after the
    // object, an HTML page, and an error envelope.
    const sim::Fault faults[] = {
        sim::Fault::status_with(200, R"({"meta":{"rc":"ok"},"data":[{"mac":"02:5a:10:00:00:01","_id":7}]})"),
        sim::Fault::status_with(200, R"({"meta":{"rc":"ok"},"data":[{"mac":"02:5a:10:00:00:01"},)"),
        sim::Fault::status_with(200, R"({"meta":{"rc":"ok"},"data":[],"data":[]})"),
        sim::Fault::status_with(200, R"({"meta":{"rc":"ok"}})"),
        sim::Fault::status_with(200, R"({"meta":{"rc":"ok"},"data":[]} [])"),
        sim::Fault::status_with(200, "<html>console</html>", "text/html"),
        sim::Fault::status_with(200, R"({"meta":{"rc":"error","msg":"api.err.Busy"},"data":[]})"),
    };
    for (const auto& fault : faults) {
        sim_.clear_faults();
        sim_.fault("GET", sta, fault);
        // For each body, list and top must fail with the same exit code and the same standard
        // error.
        auto list = quarn({"clients", "list", "--json"});
        auto top = quarn({"clients", "top", "--json"});
        EXPECT_NE(list.exit_code, 0) << fault.body;
        EXPECT_EQ(list.exit_code, top.exit_code) << fault.body;
        EXPECT_EQ(list.out, "") << fault.body;
        EXPECT_EQ(list.err, top.err) << fault.body;
    }
    sim_.clear_faults();
    // Fewer stations than the room made for them, and more.
    sim_.with_fixtures([](sim::Fixtures& f) { f.stations.erase(f.stations.begin()); });
    auto fewer = quarn({"clients", "list", "--json"});
    EXPECT_EQ(fewer.exit_code, 0);
    sim_.with_fixtures([](sim::Fixtures& f) {
        for (int i = 0; i < 3; ++i) f.stations.push_back(f.stations.front());
    });
    auto more = quarn({"clients", "list", "--json"});
    EXPECT_EQ(more.exit_code, 0);
    EXPECT_EQ(more.out, fewer.out);  // the extra stations repeat one already paired
}

TEST_F(ClientsE2E, FailedReadsAreReportedWithTheirKinds) {
    sim_.fault("GET", "/proxy/network/api/s/default/stat/sta",
               sim::Fault::status_with(200, R"({"meta":{"rc":"error","msg":"api.err.Busy"},"data":[]})"));
    // Each of the three commands reads the station list and fails with exit 5 and api_error.
    for (std::vector<std::string> args : {std::vector<std::string>{"clients", "list"},
                                          {"clients", "top"},
                                          {"clients", "show", "02:5a:10:00:00:01"}}) {
        auto result = quarn(args);
        EXPECT_EQ(result.exit_code, 5);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(error_object(result.err)["error"]["kind"], "api_error");
    }
    // With no sites, the command ends with exit 1 and a message about the key's site access.
    sim_.with_fixtures([](sim::Fixtures& f) { f.sites = sim::Json::array(); });
    auto no_site = quarn({"clients", "list"});
    EXPECT_EQ(no_site.exit_code, 1);
    EXPECT_EQ(error_object(no_site.err)["error"]["message"],
              "No sites found. Check that the API key has site access");
}

// ---- At a terminal -------------------------------------------------------------------------

// Runs the binary with a pseudo-terminal as its standard streams (output post-processing off,
// so the bytes are exactly what the program wrote) and gives everything it wrote.
struct PtyResult {
    int exit_code = -1;
    std::string output;
};

// The child receives only the given environment. cfmakeraw turns off output post-processing, so
// "\n" is not rewritten to "\r\n". A 200-column window keeps lines from wrapping.
PtyResult run_in_pty(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    int master = -1;
    struct termios raw {};
    cfmakeraw(&raw);
    struct winsize size {
        .ws_row = 50, .ws_col = 200, .ws_xpixel = 0, .ws_ypixel = 0
    };
    // forkpty makes the terminal the child's standard input, output and error. It returns 0 in the
    // child.
    const pid_t pid = forkpty(&master, nullptr, &raw, &size);
    if (pid == 0) {
        std::vector<char*> argv{const_cast<char*>(QUARN_BIN)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        execve(QUARN_BIN, argv.data(), envp.data());
        // If execve returns, the child exits with 127 at once rather than running test code.
        _exit(127);
    }
    PtyResult result;
    char buffer[4096];
    while (true) {
        // Reads until end of file or an error; a closed terminal usually ends the loop with EIO.
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;  // EIO once the child closed the terminal
        result.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(master);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal is reported as 128 plus the signal number, the shell convention.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

TEST_F(ClientsE2E, ColourOnATerminal) {
    // HOME and XDG_CONFIG_HOME point at the temporary folder, so no user configuration is read.
    const std::vector<std::string> env{"QUARN_HOST=" + sim_.url(), "QUARN_API_KEY=" + sim_.options().api_key,
                                       "HOME=" + home_.path().string(),
                                       "XDG_CONFIG_HOME=" + home_.path().string()};
    auto result = run_in_pty({"clients", "list", "--wired"}, env);
    EXPECT_EQ(result.exit_code, 0) << result.output;
    // Header in bold, rule and MAC dim, and the name bold padded to its column. The count line
    // appears too, because standard error shares the terminal.
    EXPECT_EQ(result.output,
              "\x1b[1mName   MAC                 IP              Type\x1b[0m\n\x1b[2m" +
                  std::string(50, '-') +
                  "\x1b[0m\n \x1b[1mnas  \x1b[0m \x1b[2m02:5a:10:00:00:02  \x1b[0m 192.168.1.30    WIRED\n"
                  "\n1 clients\n");
}

// A tmux server of its own (unique socket) running one bash, removed with the object.
class Tmux {
  public:
    explicit Tmux(const std::map<std::string, std::string>& env) {
        // The counter gives each Tmux object in one process its own socket, and the pid separates
        // test processes.
        static std::atomic<int> counter{0};
        socket_ = "quarn-clients-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
        // -f /dev/null skips any user tmux configuration. The detached session is 160 by 50.
        std::string command = "tmux -L " + socket_ + " -f /dev/null new-session -d -x 160 -y 50";
        for (const auto& [name, value] : env) command += " -e '" + name + "=" + value + "'";
        // bash starts without startup files and with a "$ " prompt, so screen contents are
        // predictable.
        command += " \"env PS1='$ ' bash --norc --noprofile\"";
        // started_ is false when the tmux command fails, and tests assert it before typing.
        started_ = std::system(command.c_str()) == 0;
    }
    // Kills only this socket's server. Errors are hidden, since the server may already be gone.
    ~Tmux() { (void)std::system(("tmux -L " + socket_ + " kill-server 2>/dev/null").c_str()); }

    bool started() const { return started_; }
    // -l sends the text literally, so words in it are not read as key names.
    void type(const std::string& text) { tmux("send-keys -l -- '" + text + "'"); }
    void key(const std::string& name) { tmux("send-keys " + name); }
    // -J joins wrapped lines, so a long command can be searched for whole.
    std::string screen() { return output("capture-pane -p -J"); }
    // tmux prints 1 while the pane shows the alternate screen.
    bool alternate_screen() { return output("display-message -p '#{alternate_on}'").starts_with("1"); }

    // Polls until the condition holds; the deadline is a safety net against a hang.
    static bool eventually(const std::function<bool()>& condition) {
        // Checks every 50 ms for up to 30 s, then once more, so a condition met right at the
        // deadline still counts.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return condition();
    }

  private:
    void tmux(const std::string& args) { (void)std::system(("tmux -L " + socket_ + " " + args).c_str()); }
    // Collects the command's whole standard output through popen; the text stays empty if the
    // command cannot start.
    std::string output(const std::string& args) {
        std::string text;
        if (FILE* pipe = popen(("tmux -L " + socket_ + " " + args).c_str(), "r")) {
            char buffer[4096];
            std::size_t n;
            while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
            pclose(pipe);
        }
        return text;
    }

    std::string socket_;
    bool started_ = false;
};

std::map<std::string, std::string> tmux_env(const sim::Sim& sim, const TempFolder& home) {
    // TERM tells the program it runs in a capable terminal. HOME and XDG_CONFIG_HOME again point
    // at the temporary folder.
    return {{"QUARN_HOST", sim.url()},
            {"QUARN_API_KEY", sim.options().api_key},
            {"HOME", home.path().string()},
            {"XDG_CONFIG_HOME", home.path().string()},
            {"TERM", "xterm-256color"}};
}

TEST_F(ClientsE2E, ConfirmationAtATerminal) {
    Tmux tmux(tmux_env(sim_, home_));
    ASSERT_TRUE(tmux.started());
    const std::string quarn_bin = QUARN_BIN;

    tmux.type(quarn_bin + " clients block 02-5a-10-00-00-02 -o text");
    tmux.key("Enter");
    ASSERT_TRUE(Tmux::eventually([&] {
        // The prompt repeats the MAC exactly as typed, dashes included.
        return tmux.screen().find("Block client 02-5a-10-00-00-02? (y/N): ") != std::string::npos;
    })) << tmux.screen();
    EXPECT_EQ(requests_to(stamgr_path()), 0u);  // asked before anything is sent
    // Answering n aborts with the declined message, and still nothing is sent.
    tmux.type("n");
    tmux.key("Enter");
    ASSERT_TRUE(Tmux::eventually([&] {
        return tmux.screen().find("Aborted: confirmation declined.") != std::string::npos;
    })) << tmux.screen();
    EXPECT_EQ(requests_to(stamgr_path()), 0u);

    // C-l and clear empty the screen, so the next search for "(y/N): " cannot match the first
    // prompt. echo exit=$? puts the exit code on screen.
    tmux.key("C-l");
    tmux.type("clear; " + quarn_bin + " clients block 02-5a-10-00-00-02 -o text; echo exit=$?");
    tmux.key("Enter");
    ASSERT_TRUE(Tmux::eventually([&] { return tmux.screen().find("(y/N): ") != std::string::npos; }))
        << tmux.screen();
    tmux.type("y");
    tmux.key("Enter");
    ASSERT_TRUE(Tmux::eventually([&] { return tmux.screen().find("exit=0") != std::string::npos; }))
        << tmux.screen();
    // The success line shows the normalised MAC, and exactly one block-sta request was sent.
    EXPECT_THAT(tmux.screen(), HasSubstr("Blocked 02:5a:10:00:00:02"));
    auto sent = sim_.requests_to(stamgr_path());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(json::parse(sent[0].body), (json{{"cmd", "block-sta"}, {"mac", "02:5a:10:00:00:02"}}));
}

TEST_F(ClientsE2E, WatchRefreshesAtATerminalAndCtrlCGivesTheTerminalBack) {
    Tmux tmux(tmux_env(sim_, home_));
    ASSERT_TRUE(tmux.started());
    // Refreshes every second, filtered to wired clients.
    tmux.type(std::string(QUARN_BIN) + " clients list --watch 1 --wired");
    tmux.key("Enter");
    const std::string sta = "/proxy/network/api/s/default/stat/sta";
    // Two refresh cycles: two station reads, with the screen showing the heading and table.
    ASSERT_TRUE(Tmux::eventually([&] { return requests_to(sta) >= 2; }));
    ASSERT_TRUE(Tmux::eventually([&] {
        const std::string screen = tmux.screen();
        return screen.find("Every 1s | clients list (press Ctrl+C to exit)") != std::string::npos &&
               screen.find(" nas   02:5a:10:00:00:02   192.168.1.30    WIRED") != std::string::npos;
    })) << tmux.screen();
    // Watch mode draws on the alternate screen.
    EXPECT_TRUE(tmux.alternate_screen());
    EXPECT_EQ(sim_.requests_to("/proxy/network/integration/v1/sites").size(), 1u);  // site id asked once

    // Ctrl+C must restore the normal screen.
    tmux.key("C-c");
    ASSERT_TRUE(Tmux::eventually([&] { return !tmux.alternate_screen(); })) << tmux.screen();
    // Only the shell's output, not the typed line, contains "back-at-42". A match shows the shell
    // runs commands again.
    tmux.type("echo back-at-$((40 + 2))");
    tmux.key("Enter");
    EXPECT_TRUE(Tmux::eventually([&] { return tmux.screen().find("back-at-42") != std::string::npos; }))
        << tmux.screen();
}

}  // namespace
}  // namespace quarn::testing
