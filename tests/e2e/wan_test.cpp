// wan list end to end: the real binary against the simulated controller.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/sim_cli.hpp"

namespace quarn::testing {
namespace {

using json = nlohmann::json;

// Only g1 counts as the gateway: a1 is an access point, g0's upper-case type does not match, and
// g2 comes after g1, so its wan2 never shows.
const char* const devices_json = R"([
  {"_id": "a1", "mac": "0a:5a:20:00:00:09", "type": "qap", "wan1": {"name": "not a gateway"}},
  {"_id": "g0", "type": "QGW", "wan1": {"name": "upper case is not a gateway"}},
  {"_id": "g1", "mac": "0a:5a:20:00:00:01", "type": "qcn", "port_table": [],
   "wan1": {"name": "Fiber", "ifname": "eth8", "enable": true, "up": true, "ip": "203.0.113.7",
            "availability": 100, "latency": 12.5, "speed": 1000, "rx_bytes": 10, "tx_bytes": 20,
            "rx_rate": 1, "tx_rate": 2},
   "wan3": {"enable": true, "up": false, "mbb": {"signal_pct": 60, "rat": "LTE", "lte_rsrp": -101},
            "mbb_state": "connected"}},
  {"_id": "g2", "type": "qgw", "wan2": {"name": "second gateway"}}
])";

class WanE2E : public SimCliTest {
  protected:
    void SetUp() override {
        fixtures([](sim::Fixtures& f) { f.legacy_devices = sim::Json::parse(devices_json); });
    }
};

TEST_F(WanE2E, TextTableOfTheFirstGatewayCountLineAndQuiet) {
    // wan1 and wan3 come from g1; wan3 has no name or IP, shown as "-", and its mbb block makes
    // Cellular yes.
    const std::string table = "Slot   Name                     Enabled  Up       Cellular     IP\n" +
                              std::string(86, '-') +
                              "\nwan1   Fiber                    yes      yes      no           203.0.113.7"
                              "\nwan3   -                        yes      no       yes          -\n";
    auto result = quarn({"wan", "list", "-o", "text"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, table);
    // The count line goes to stderr after a blank line, so stdout holds only the table; --quiet
    // drops the line.
    EXPECT_EQ(result.err, "\n2 WAN interfaces\n");
    auto quiet = quarn({"wan", "list", "-o", "text", "--quiet"});
    EXPECT_EQ(quiet.out, table);
    EXPECT_EQ(quiet.err, "");
    // Never coloured, also on a terminal.
    EXPECT_EQ(quarn({"wan", "list", "--quiet"}, StdoutMode::Terminal).out, table);
}

TEST_F(WanE2E, JsonRowsWithTheCountLine) {
    auto result = quarn({"wan", "list"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err, "\n2 WAN interfaces\n");
    // JSON rows rename keys (ifname to interface, latency to latency_ms, speed to speed_mbps, mbb
    // rat to radio_access, signal_pct to signal_percent, mbb_state to cellular_state), give null
    // for each absent field, and set cellular from whether mbb is present.
    EXPECT_EQ(json::parse(result.out), json::parse(R"([
      {"availability": 100.0, "cellular": false, "cellular_state": null, "enabled": true, "interface": "eth8",
       "ip": "203.0.113.7", "latency_ms": 12.5, "lte_rsrp": null, "lte_rsrq": null, "lte_sinr": null,
       "name": "Fiber", "radio_access": null, "rx_bytes": 10, "rx_rate": 1, "signal_percent": null, "slot": "wan1",
       "speed_mbps": 1000, "tx_bytes": 20, "tx_rate": 2, "up": true},
      {"availability": null, "cellular": true, "cellular_state": "connected", "enabled": true, "interface": null,
       "ip": null, "latency_ms": null, "lte_rsrp": -101.0, "lte_rsrq": null, "lte_sinr": null, "name": null,
       "radio_access": "LTE", "rx_bytes": null, "rx_rate": null, "signal_percent": 60.0, "slot": "wan3",
       "speed_mbps": null, "tx_bytes": null, "tx_rate": null, "up": false}])"));
    // --json together with --quiet prints no count line either.
    EXPECT_EQ(quarn({"wan", "list", "--json", "--quiet"}).err, "");
}

TEST_F(WanE2E, AGatewayWithoutUplinks) {
    // A gateway with no wan fields is found but yields zero rows: exit 0, an empty array and a
    // count of 0.
    fixtures([](sim::Fixtures& f) { f.legacy_devices = sim::Json::parse(R"([{"type": "qgw"}])"); });
    auto json_result = quarn({"wan", "list"});
    ASSERT_EQ(json_result.exit_code, 0) << json_result.err;
    EXPECT_EQ(json_result.out, "[]\n");
    EXPECT_EQ(json_result.err, "\n0 WAN interfaces\n");
    auto text = quarn({"wan", "list", "-o", "text"});
    EXPECT_EQ(text.out, "Slot   Name                     Enabled  Up       Cellular     IP\n" +
                            std::string(86, '-') + "\n");
}

TEST_F(WanE2E, NoGatewayAndARefusedRead) {
    // With only an upper-case QGW and an access point there is no gateway: exit 4 and a not_found
    // error.
    fixtures([](sim::Fixtures& f) {
        f.legacy_devices = sim::Json::parse(R"([{"type": "QGW"}, {"type": "qap"}])");
    });
    auto missing = quarn({"wan", "list", "-o", "text"});
    EXPECT_EQ(missing.exit_code, 4);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(error_object_of(missing.err),
              json::parse(R"({"kind": "not_found", "message": "Not found: Quarn gateway not found"})"));

    // The device list answers HTTP 200 but with meta.rc "error"; the body, not the status, decides
    // the failure: exit 5 and an API error naming status 200.
    sim_.fault("GET", legacy("/stat/device"),
               sim::Fault::status_with(200, R"({"meta": {"rc": "error"}, "data": []})"));
    auto refused = quarn({"wan", "list"});
    EXPECT_EQ(refused.exit_code, 5);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(error_object_of(refused.err)["message"], "API error (200): unknown error");
}

}  // namespace
}  // namespace quarn::testing
