// system health and system info end to end: the real binary against the simulated controller.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/sim_cli.hpp"

namespace quarn::testing {
namespace {

using json = nlohmann::json;

// Four health records cover three detail shapes (access points and clients for wlan, ISP name for
// wan, switches and clients for lan), plus vpn with no detail fields and lan with no status at
// all.
const char* const health_json = R"([
  {"subsystem": "wlan", "status": "ok", "num_ap": 3, "num_sta": 17, "num_user": 17},
  {"subsystem": "wan", "status": "warning", "isp_name": "Example ISP"},
  {"subsystem": "lan", "num_sw": 2, "num_sta": 9},
  {"subsystem": "vpn", "status": "ok"}
])";

class SystemE2E : public SimCliTest {
  protected:
    void SetUp() override {
        fixtures([](sim::Fixtures& f) {
            f.health = sim::Json::parse(health_json);
            // Two sysinfo records, of which info uses only the last, so "old" must never show;
            // uptime 90061 is 86400 + 3600 + 60 + 1 seconds, printed as "1d 1h 1m" with the last
            // second dropped.
            f.sysinfo = sim::Json::parse(
                R"([{"hostname": "old"}, {"hostname": "console", "version": "9.0.114", "timezone": "Europe/Berlin",
                    "uptime": 90061, "build": "x"}])");
            // deviceState exactly "updateAvailable" is the value that makes the Update row read
            // Available.
            f.system = sim::Json::parse(R"({"name": "Console", "deviceState": "updateAvailable"})");
        });
    }
};

TEST_F(SystemE2E, HealthTextJsonAndNoCountLine) {
    // The text table pads fixed-width columns under a 60-dash rule, shows "-" for lan's missing
    // status and nothing after vpn's status, and writes no count line to stderr.
    const std::string table = "Subsystem      Status     Details\n" + std::string(60, '-') +
                              "\n wlan          ok         3 APs, 17 clients"
                              "\n wan           warning    ISP: Example ISP"
                              "\n lan           -          2 switches, 9 clients"
                              "\n vpn           ok         \n";
    auto text = quarn({"system", "health", "-o", "text"});
    ASSERT_EQ(text.exit_code, 0) << text.err;
    EXPECT_EQ(text.out, table);
    EXPECT_EQ(text.err, "");

    auto piped = quarn({"system", "health"});
    ASSERT_EQ(piped.exit_code, 0) << piped.err;
    EXPECT_EQ(piped.err, "");
    const json rows = json::parse(piped.out);
    ASSERT_EQ(rows.size(), 4u);
    // Every JSON row has the same key set: num_sw comes out as num_switches, absent fields are
    // null, and fields outside the set, such as num_user, are left out.
    EXPECT_EQ(rows[2], json::parse(R"({"isp_name": null, "num_ap": null, "num_sta": 9, "num_switches": 2,
        "status": null, "subsystem": "lan", "wan_ip": null})"));

    // On a terminal the status cell is wrapped in colour codes (32 green for ok, 31 red for a
    // missing status, 39 back to default), with the padding inside the colour.
    auto coloured = quarn({"system", "health"}, StdoutMode::Terminal);
    EXPECT_THAT(coloured.out,
                ::testing::HasSubstr("\n wlan          \x1b[32mok        \x1b[39m 3 APs, 17 clients"));
    EXPECT_THAT(coloured.out, ::testing::HasSubstr("\n lan           \x1b[31m-         \x1b[39m 2 switches"));
}

TEST_F(SystemE2E, HealthEmptyAndFailed) {
    fixtures([](sim::Fixtures& f) { f.health = sim::Json::array(); });
    // An empty health list still prints a JSON array, and in text only the header and rule.
    EXPECT_EQ(quarn({"system", "health"}).out, "[]\n");
    EXPECT_EQ(quarn({"system", "health", "-o", "text"}).out,
              "Subsystem      Status     Details\n" + std::string(60, '-') + "\n");
    // A 403 from the health endpoint ends the command with exit 3, nothing on stdout and an
    // auth_error object on stderr.
    sim_.fault("GET", legacy("/stat/health"), sim::Fault::status_with(403, "{}"));
    auto denied = quarn({"system", "health"});
    EXPECT_EQ(denied.exit_code, 3);
    EXPECT_EQ(denied.out, "");
    EXPECT_EQ(error_object_of(denied.err)["kind"], "auth_error");
}

TEST_F(SystemE2E, InfoShowsTheLastRecordAndTheUpdateState) {
    const std::string rows =
        "console\n"
        "  Version:   9.0.114\n"
        "  Timezone:  Europe/Berlin\n"
        "  Uptime:    1d 1h 1m\n";
    auto available = quarn({"system", "info", "-o", "text", "--quiet"});
    ASSERT_EQ(available.exit_code, 0) << available.err;
    EXPECT_EQ(available.out, rows + "  Update:    Available\n");
    EXPECT_EQ(available.err, "");
    // --quiet does not skip the update lookup: exactly one request goes to /api/system.
    EXPECT_EQ(sim_.requests_to("/api/system").size(), 1u);

    auto piped = quarn({"system", "info"});
    // Piped output is indented JSON with sorted keys; build and the first record are absent, and
    // the update state becomes the boolean update_available.
    EXPECT_EQ(
        piped.out,
        "{\n  \"hostname\": \"console\",\n  \"timezone\": \"Europe/Berlin\",\n  \"update_available\": true,\n"
        "  \"uptime\": 90061,\n  \"version\": \"9.0.114\"\n}\n");

    auto coloured = quarn({"system", "info"}, StdoutMode::Terminal);
    // Terminal output bolds the hostname, dims the labels and shows Available in yellow (33).
    EXPECT_EQ(coloured.out,
              "\x1b[1mconsole\x1b[0m\n  \x1b[2mVersion: \x1b[0m  9.0.114\n  \x1b[2mTimezone:\x1b[0m  "
              "Europe/Berlin\n"
              "  \x1b[2mUptime:  \x1b[0m  1d 1h 1m\n  \x1b[2mUpdate:  \x1b[0m  \x1b[33mAvailable\x1b[39m\n");

    // Any other state, the same word with a capital included: no Update row, false in JSON.
    fixtures([](sim::Fixtures& f) { f.system = sim::Json::parse(R"({"deviceState": "UpdateAvailable"})"); });
    EXPECT_EQ(quarn({"system", "info", "-o", "text"}).out, rows);
    EXPECT_EQ(json::parse(quarn({"system", "info"}).out)["update_available"], false);
}

TEST_F(SystemE2E, InfoWithoutAHostRecordStillSucceeds) {
    const std::string unknown = "  Update:    Unknown (host system did not report)\n";
    struct Case {
        const char* what;
        sim::Fault fault;
    };
    // Each way /api/system can fail (bad status, wrong content type, missing deviceState) is
    // absorbed: exit 0, an Unknown update row and a null update_available.
    const std::vector<Case> cases = {
        {"404", sim::Fault::status_with(404, "{}")},
        {"html page", sim::Fault::status_with(200, "<html></html>", "text/html")},
        {"no deviceState", sim::Fault::status_with(200, R"({"name": "Console"})")},
        {"server error", sim::Fault::status_with(500, "{}")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Faults are cleared first so each case sees only its own fault on /api/system.
        sim_.clear_faults();
        sim_.fault("GET", "/api/system", c.fault);
        auto text = quarn({"system", "info", "-o", "text"});
        ASSERT_EQ(text.exit_code, 0) << text.err;
        EXPECT_TRUE(text.out.ends_with(unknown)) << text.out;
        EXPECT_EQ(text.err, "");
        auto piped = quarn({"system", "info"});
        ASSERT_EQ(piped.exit_code, 0) << piped.err;
        EXPECT_TRUE(json::parse(piped.out)["update_available"].is_null());
    }
}

TEST_F(SystemE2E, InfoWithoutHostnameOrTimezone) {
    fixtures(
        [](sim::Fixtures& f) { f.sysinfo = sim::Json::parse(R"([{"version": "9.0.114", "uptime": 59}])"); });
    // Without a hostname the heading line is left out, and without a timezone its row is too; 59
    // seconds of uptime rounds down to "0m", and Update still reads Available from the system
    // fixture set in SetUp.
    EXPECT_EQ(quarn({"system", "info", "-o", "text"}).out,
              "  Version:   9.0.114\n  Uptime:    0m\n  Update:    Available\n");
    const json info = json::parse(quarn({"system", "info"}).out);
    EXPECT_TRUE(info["hostname"].is_null());
    EXPECT_TRUE(info["timezone"].is_null());
}

TEST_F(SystemE2E, InfoFailsWithoutSysinfoAndDoesNotAskTheConsole) {
    fixtures([](sim::Fixtures& f) { f.sysinfo = sim::Json::array(); });
    auto result = quarn({"system", "info"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(error_object_of(result.err),
              json::parse(R"({"kind": "general_error", "message": "No sysinfo returned"})"));
    // An empty sysinfo list fails before the update lookup, so /api/system never gets a request.
    EXPECT_TRUE(sim_.requests_to("/api/system").empty());
}

}  // namespace
}  // namespace quarn::testing
