/*
 * System command output is tested on parsed health records and SysInfo values: JSON rows with a
 * fixed key set, per-subsystem detail text, the health table plain and coloured, and the system
 * info object and text for every update state.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "commands/system/system_output.hpp"
#include "support/records_from_json.hpp"

namespace quarn::commands {
namespace {

using testing::records_from_json;

// The upper-case "WLAN" entry shows that detail text is chosen by exact subsystem name, and "lan"
// has no status so that the "-" cell is exercised.
const char* const health_json = R"([
  {"subsystem": "wlan", "status": "ok", "num_ap": 3, "num_sta": 17},
  {"subsystem": "wan", "status": "warning", "isp_name": "Example ISP"},
  {"subsystem": "lan", "num_sw": 2, "num_sta": 9},
  {"subsystem": "vpn", "status": "ok", "num_sta": 4},
  {"subsystem": "WLAN", "status": "ok", "num_ap": 1}
])";

// Every row has all seven keys, missing ones as null, and num_sw is printed as num_switches.
TEST(HealthRows, AllSevenKeysNumSwIsNumSwitches) {
    const auto subsystems = records_from_json<api::HealthSubsystem>(health_json);
    const auto rows = health_rows(subsystems);
    EXPECT_EQ(
        rows[0].dump(),
        R"({"isp_name":null,"num_ap":3,"num_sta":17,"num_switches":null,"status":"ok","subsystem":"wlan","wan_ip":null})");
    EXPECT_EQ(
        rows[2].dump(),
        R"({"isp_name":null,"num_ap":null,"num_sta":9,"num_switches":2,"status":null,"subsystem":"lan","wan_ip":null})");
    EXPECT_EQ(rows.size(), 5u);
    EXPECT_EQ(health_rows({}).dump(), "[]");
}

TEST(HealthDetails, PartsBySubsystemNameExactly) {
    const auto subsystems = records_from_json<api::HealthSubsystem>(health_json);
    // vpn gets no details despite its num_sta, and "WLAN" gets none because only exact names
    // match.
    const std::vector<std::string> expected = {"3 APs, 17 clients", "ISP: Example ISP",
                                               "2 switches, 9 clients", "", ""};
    for (std::size_t i = 0; i < subsystems.size(); ++i) EXPECT_EQ(health_details(subsystems[i]), expected[i]);

    // Only the parts present appear, and for wan the IP comes before the ISP.
    const auto more = records_from_json<api::HealthSubsystem>(
        R"([{"subsystem": "wlan", "num_sta": 5}, {"subsystem": "wan", "wan_ip": "203.0.113.9", "isp_name": "X"}])");
    EXPECT_EQ(health_details(more[0]), "5 clients");
    EXPECT_EQ(health_details(more[1]), "IP: 203.0.113.9, ISP: X");
}

// Subsystem and Status widths are fixed, with a 60-dash rule, and the missing lan status prints
// "-". In colour only "ok" is green, while "warning" and "-" are red, and padding to ten sits
// inside the colour codes.
TEST(HealthTable, PlainAndColouredStatusKeepsItsWidth) {
    const auto subsystems = records_from_json<api::HealthSubsystem>(health_json);
    const std::string header = "Subsystem      Status     Details";
    EXPECT_EQ(health_table_text(std::span(subsystems).first(3), false),
              header + "\n" + std::string(60, '-') +
                  "\n wlan          ok         3 APs, 17 clients"
                  "\n wan           warning    ISP: Example ISP"
                  "\n lan           -          2 switches, 9 clients");
    EXPECT_EQ(health_table_text(std::span(subsystems).first(3), true),
              "\x1b[1m" + header + "\x1b[0m\n\x1b[2m" + std::string(60, '-') + "\x1b[0m" +
                  "\n wlan          \x1b[32mok        \x1b[39m 3 APs, 17 clients"
                  "\n wan           \x1b[31mwarning   \x1b[39m ISP: Example ISP"
                  "\n lan           \x1b[31m-         \x1b[39m 2 switches, 9 clients");
    EXPECT_EQ(health_table_text({}, false), header + "\n" + std::string(60, '-'));
}

// update_available follows the UpdateState: true, false, or null for nullopt; keys appear in
// alphabetical order.
TEST(SystemInfo, JsonOfEveryUpdateState) {
    const api::SysInfo info{"console", "9.0.114", "Europe/Berlin", 90061};
    struct Case {
        UpdateState update;
        const char* json;
    };
    for (const Case& c : {Case{true, "true"}, Case{false, "false"}, Case{std::nullopt, "null"}}) {
        EXPECT_EQ(system_info_json(info, c.update).dump(),
                  std::string(R"({"hostname":"console","timezone":"Europe/Berlin","update_available":)") +
                      c.json + R"(,"uptime":90061,"version":"9.0.114"})");
    }
    // An empty SysInfo still prints every key, each as null.
    EXPECT_EQ(system_info_json(api::SysInfo{}, std::nullopt).dump(),
              R"({"hostname":null,"timezone":null,"update_available":null,"uptime":null,"version":null})");
}

TEST(SystemInfo, TextRowsPresentOnlyAndUpdateRow) {
    const api::SysInfo info{"console", "9.0.114", "Europe/Berlin", 90061};
    // Uptime 90061 seconds is 86400 + 3600 + 60 + 1, printed as "1d 1h 1m" with the leftover
    // second dropped.
    const std::string rows =
        "console\n"
        "  Version:   9.0.114\n"
        "  Timezone:  Europe/Berlin\n"
        "  Uptime:    1d 1h 1m";
    // false adds no Update row; true and nullopt each add one.
    EXPECT_EQ(system_info_text(info, false, false), rows);
    EXPECT_EQ(system_info_text(info, true, false), rows + "\n  Update:    Available");
    EXPECT_EQ(system_info_text(info, std::nullopt, false),
              rows + "\n  Update:    Unknown (host system did not report)");
    // In colour the host name is bold, labels are dim with their padding inside the codes, and
    // "Available" is yellow, while the Unknown text stays plain.
    EXPECT_EQ(system_info_text(info, true, true),
              "\x1b[1mconsole\x1b[0m\n"
              "  \x1b[2mVersion: \x1b[0m  9.0.114\n"
              "  \x1b[2mTimezone:\x1b[0m  Europe/Berlin\n"
              "  \x1b[2mUptime:  \x1b[0m  1d 1h 1m\n"
              "  \x1b[2mUpdate:  \x1b[0m  \x1b[33mAvailable\x1b[39m");
    // Only the text from the last newline on is compared, which is the Update row.
    EXPECT_EQ(system_info_text(info, std::nullopt, true)
                  .substr(system_info_text(info, std::nullopt, true).rfind('\n')),
              "\n  \x1b[2mUpdate:  \x1b[0m  Unknown (host system did not report)");
    // No host name and no time zone: no title and no Timezone row.
    EXPECT_EQ(system_info_text(api::SysInfo{std::nullopt, "9.0.114", std::nullopt, 60}, false, false),
              "  Version:   9.0.114\n  Uptime:    1m");
}

}  // namespace
}  // namespace quarn::commands
