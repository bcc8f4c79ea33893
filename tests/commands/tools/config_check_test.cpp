/*
 * Tests the config check command through its report builders (subsystem lines, controller line,
 * failure text and exit code) and through a full in-process run against the simulated controller.
 * The run first fetches health and prints one line per subsystem, then fetches system information.
 * A health failure stops before system information is requested, while a system information
 * failure only adds a warning and the check still passes. All report text goes to stderr and
 * stdout stays empty.
 */
#include "commands/tools/config_check.hpp"

#include "api/client/error_display.hpp"
#include "sim/sim.hpp"
#include "support/output_capture.hpp"

#include <gtest/gtest.h>

namespace quarn::commands {
namespace {

using quarn::testing::OutputCapture;

// Builds a health record with an optional status, so tests can cover a missing status as well as a
// present one.
api::HealthSubsystem subsystem(std::string name, std::optional<std::string> status) {
    api::HealthSubsystem record;
    record.subsystem = std::move(name);
    record.status = std::move(status);
    return record;
}

TEST(ConfigCheckReport, SubsystemLinesMarkOnlyAnExactOk) {
    // With no subsystems only the connected line appears. Only the exact string ok gets the check
    // mark: error, a missing status (shown as unknown) and the uppercase OK all get the warning
    // mark.
    EXPECT_EQ(connected_report({}), "  \u2714 Connected to controller\n");
    EXPECT_EQ(connected_report({subsystem("wlan", "ok"), subsystem("wan", "error"),
                                subsystem("vpn", std::nullopt), subsystem("lan", "OK")}),
              "  \u2714 Connected to controller\n"
              "  \u2714 wlan subsystem: ok\n"
              "  \u26a0 wan subsystem: error\n"
              "  \u26a0 vpn subsystem: unknown\n"
              "  \u26a0 lan subsystem: OK\n");
}

TEST(ConfigCheckReport, ControllerLineFillsUnknownAndWarnsOnFailure) {
    struct Case {
        std::expected<api::SysInfo, ApiError> sysinfo;
        std::string expected;
    };
    // A missing hostname and a missing version each become unknown on their own, so an empty
    // SysInfo prints unknown vunknown; an error of any kind gives the non-critical warning
    // instead.
    const Case cases[] = {
        {api::SysInfo{.hostname = "ctl", .version = "9.0.1"}, "\n  Controller: ctl v9.0.1\n"},
        {api::SysInfo{.version = "9.0.1"}, "\n  Controller: unknown v9.0.1\n"},
        {api::SysInfo{}, "\n  Controller: unknown vunknown\n"},
        {std::unexpected(ApiError(api_error::Other{"No sysinfo returned"})),
         "\n  \u26a0 Could not fetch system info (non-critical)\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(controller_report(c.sysinfo), c.expected);
}

TEST(ConfigCheckReport, AuthFailureCarriesTheKeyHintAndExit3) {
    // Auth failures print the controller's body after the label, add the API key hint and map to
    // exit code 3; the other error kinds tested here map to 1.
    const ApiError auth(api_error::Auth{"{\"error\":\"nope\"}"});
    EXPECT_EQ(health_failure_report(auth),
              "  \u2718 Authentication failed: {\"error\":\"nope\"}\n"
              "\n  Hint: Check your API key. Generate one in Quarn Settings > API\n");
    EXPECT_EQ(health_failure_exit_code(auth), 3);

    // Anything else: the display text (here an Api status), exit 1.
    const ApiError server(api_error::Api{500, "boom"});
    EXPECT_EQ(health_failure_report(server), "  \u2718 Connection failed: API error (500): boom\n");
    EXPECT_EQ(health_failure_exit_code(server), 1);
    EXPECT_EQ(health_failure_exit_code(ApiError(api_error::NotFound{"x"})), 1);
}

// The whole check in-process against the simulated controller.
struct CheckRun {
    bool ok;
    int code;
    std::string err;
    std::string out;
};

// Builds a client for the simulated controller, runs the check under capture and flattens the
// result; code -1 marks a client that could not be created and 0 marks a success.
CheckRun check(const sim::Sim& sim, const std::string& key) {
    auto client = new_api_client(sim.url(), key, false);
    if (!client) return {false, -1, display_api_error(client.error()), ""};
    OutputCapture capture;
    auto result = run_config_check(*client);
    return {bool(result), result ? 0 : result.error().code, capture.err(), capture.out()};
}

TEST(ConfigCheck, ReportsEverySubsystemThenTheController) {
    sim::Sim sim;
    sim.with_fixtures([](sim::Fixtures& f) {
        f.health = sim::Json::array({sim::Json{{"subsystem", "wlan"}, {"status", "ok"}},
                                     sim::Json{{"subsystem", "wan"}, {"status", "error"}},
                                     sim::Json{{"subsystem", "vpn"}}});
        // Two sysinfo records are served, and the expected output shows that only the last one is
        // used, so the first record's hostname does not appear in the controller line.
        f.sysinfo = sim::Json::array(
            {sim::Json{{"hostname", "first"}, {"version", "1"}}, sim::Json{{"version", "9.0.114"}}});
    });
    const CheckRun run = check(sim, sim.options().api_key);
    EXPECT_TRUE(run.ok);
    EXPECT_EQ(run.err,
              "Checking connectivity...\n\n"
              "  \u2714 Connected to controller\n"
              "  \u2714 wlan subsystem: ok\n"
              "  \u26a0 wan subsystem: error\n"
              "  \u26a0 vpn subsystem: unknown\n"
              "\n  Controller: unknown v9.0.114\n"  // the last record counts
              "\nConfiguration is valid.\n");
    EXPECT_EQ(run.out, "");
    // Health is requested exactly once per check.
    EXPECT_EQ(sim.requests_to("/proxy/network/api/s/default/stat/health").size(), 1u);
}

TEST(ConfigCheck, SystemInformationIsNonCritical) {
    // Both a 500 response and an empty data array count as a failure to fetch system information,
    // and neither makes the check fail.
    for (const auto& fault : {sim::Fault::status_with(500, "down"),
                              sim::Fault::status_with(200, R"({"meta":{"rc":"ok"},"data":[]})")}) {
        sim::Sim sim;
        sim.with_fixtures([](sim::Fixtures& f) { f.health = sim::Json::array(); });
        sim.fault("GET", "/proxy/network/api/s/default/stat/sysinfo", fault);
        const CheckRun run = check(sim, sim.options().api_key);
        EXPECT_TRUE(run.ok);
        EXPECT_EQ(run.err,
                  "Checking connectivity...\n\n"
                  "  \u2714 Connected to controller\n"
                  "\n  \u26a0 Could not fetch system info (non-critical)\n"
                  "\nConfiguration is valid.\n");
    }
}

TEST(ConfigCheck, FailedHealthStopsBeforeTheSystemInformation) {
    sim::Sim sim;
    const CheckRun bad_key = check(sim, "wrong-key");
    EXPECT_FALSE(bad_key.ok);
    EXPECT_EQ(bad_key.code, 3);
    EXPECT_TRUE(bad_key.err.starts_with("Checking connectivity...\n\n  \u2718 Authentication failed: "));
    EXPECT_TRUE(
        bad_key.err.ends_with("\n\n  Hint: Check your API key. Generate one in Quarn Settings > API\n"));
    // The rejected key must never be echoed in the error output.
    EXPECT_EQ(bad_key.err.find("wrong-key"), std::string::npos);

    sim.fault("GET", "/proxy/network/api/s/default/stat/health", sim::Fault::status_with(503, "maintenance"));
    const CheckRun down = check(sim, sim.options().api_key);
    EXPECT_EQ(down.code, 1);
    EXPECT_EQ(down.err,
              "Checking connectivity...\n\n  \u2718 Connection failed: API error (503): maintenance\n");
    // No sysinfo request was made, which shows the check stops after a failed health call.
    EXPECT_TRUE(sim.requests_to("/proxy/network/api/s/default/stat/sysinfo").empty());
}

}  // namespace
}  // namespace quarn::commands
