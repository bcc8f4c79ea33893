/*
 * Tests the WAN output helpers. find_gateway picks the gateway record from a device list,
 * wan_entries turns its wan slots into an ordered list, wan_row turns one entry into a JSON row,
 * and wan_table_text renders entries as a fixed-width table. Records come from JSON text through
 * records_from_json, so each case reads as the payload it models.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "commands/wan/wan_output.hpp"
#include "support/records_from_json.hpp"

namespace quarn::commands {
namespace {

using testing::records_from_json;

TEST(FindGateway, FirstRecordOfAGatewayTypeExactly) {
    struct Case {
        const char* devices;
        const char* found_name;  // the wan1 name of the gateway found; nullptr: none
    };
    // Type matching is exact and case-sensitive: qgw and qcn count, but qap, QGW, a trailing
    // space, a missing type and qg do not, and the first match wins.
    const Case cases[] = {
        {R"([{"type": "qap"}, {"type": "qcn", "wan1": {"name": "second"}}])", "second"},
        {R"([{"type": "QGW"}, {"type": "qgw "}, {}, {"type": "qg"}])", nullptr},
        {R"([{"type": "qgw", "wan1": {"name": "one"}}, {"type": "qcn", "wan1": {"name": "two"}}])", "one"},
        {"[]", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.devices);
        const auto gateway = find_gateway(records_from_json<api::GatewayWanStatus>(c.devices));
        if (c.found_name == nullptr) {
            EXPECT_FALSE(gateway);
        } else {
            ASSERT_TRUE(gateway);
            EXPECT_EQ(gateway->wan1->name, c.found_name);
        }
    }
}

TEST(WanEntries, PresentSlotsInOrderWithoutGaps) {
    // Slots are listed by number, not by their order in the input, and the absent wan2 leaves no
    // gap or empty entry.
    const auto gateway = records_from_json<api::GatewayWanStatus>(
        R"([{"type": "qgw", "wan3": {"name": "c"}, "wan1": {"name": "a"}}])")[0];
    const auto entries = wan_entries(gateway);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].slot, "wan1");
    EXPECT_EQ(entries[1].slot, "wan3");
    EXPECT_TRUE(wan_entries(api::GatewayWanStatus{}).empty());
}

TEST(WanRow, ValuesUnconvertedCellularReadingsOnlyFromMbb) {
    const auto gateway = records_from_json<api::GatewayWanStatus>(R"([{"type": "qgw",
      "wan1": {"name": "Fiber", "ifname": "eth8", "enable": true, "up": true, "ip": "203.0.113.7",
               "availability": 99.5, "latency": 12.5, "speed": 1000, "rx_bytes": 123456789012, "tx_bytes": 5,
               "rx_rate": 1024, "tx_rate": 0, "mbb_state": "standby"},
      "wan2": {"name": "LTE", "enable": true, "mbb": {"rat": "LTE"}},
      "wan3": {"mbb": {"signal_pct": 80, "rat": "5G", "lte_rsrp": -95.5, "lte_rsrq": -11, "lte_sinr": 7.25},
               "mbb_state": "connected"}}])")[0];
    const auto rows = wan_rows(wan_entries(gateway));
    ASSERT_EQ(rows.size(), 3u);
    // Every row has the same 20 keys, sorted in the dump, and numbers pass through unconverted;
    // with no mbb the cellular readings stay null, though mbb_state still fills cellular_state.
    EXPECT_EQ(
        rows[0].dump(),
        R"({"availability":99.5,"cellular":false,"cellular_state":"standby","enabled":true,"interface":"eth8",)"
        R"("ip":"203.0.113.7","latency_ms":12.5,"lte_rsrp":null,"lte_rsrq":null,"lte_sinr":null,"name":"Fiber",)"
        R"("radio_access":null,"rx_bytes":123456789012,"rx_rate":1024,"signal_percent":null,"slot":"wan1",)"
        R"("speed_mbps":1000,"tx_bytes":5,"tx_rate":0,"up":true})");
    EXPECT_EQ(rows[1]["cellular"], true);
    EXPECT_EQ(rows[1]["radio_access"], "LTE");
    // An mbb object holding only rat sets cellular and radio_access, while the other readings, and
    // cellular_state with no mbb_state, stay null.
    for (const char* key : {"signal_percent", "lte_rsrp", "lte_rsrq", "lte_sinr", "cellular_state"}) {
        EXPECT_TRUE(rows[1][key].is_null()) << key;
    }
    // Integer readings such as 80 and -11 come out as doubles.
    EXPECT_EQ(rows[2]["signal_percent"], 80.0);
    EXPECT_EQ(rows[2]["lte_rsrp"], -95.5);
    EXPECT_EQ(rows[2]["lte_rsrq"], -11.0);
    EXPECT_EQ(rows[2]["lte_sinr"], 7.25);
    EXPECT_EQ(rows[2]["cellular_state"], "connected");
    EXPECT_EQ(rows[2].size(), 20u);
}

TEST(WanRow, FloatsThatAreNotFiniteAreNull) {
    // Infinity, NaN and negative infinity all become JSON null rather than invalid numbers, and an
    // empty mbb is enough to mark the row cellular.
    WanEntry entry{"wan1", {}};
    entry.wan.latency = std::numeric_limits<double>::infinity();
    entry.wan.availability = std::nan("");
    entry.wan.mbb = api::CellularStatus{};
    entry.wan.mbb->lte_sinr = -std::numeric_limits<double>::infinity();
    const auto row = wan_row(entry);
    EXPECT_TRUE(row["latency_ms"].is_null());
    EXPECT_TRUE(row["availability"].is_null());
    EXPECT_TRUE(row["lte_sinr"].is_null());
    EXPECT_EQ(row["cellular"], true);
}

TEST(WanTable, LinesNeverColouredLongNamesPush) {
    const auto gateway = records_from_json<api::GatewayWanStatus>(R"([{"type": "qgw",
      "wan1": {"name": "Fiber", "enable": true, "up": true, "ip": "203.0.113.7"},
      "wan2": {"name": "A very long uplink name here", "mbb": {}, "up": false}}])")[0];
    // Columns are padded to fixed widths, and a longer name pushes the rest of its line right
    // instead of being cut; the rule under the header is 86 dashes, a missing IP prints -, and the
    // text has no trailing newline.
    EXPECT_EQ(wan_table_text(wan_entries(gateway)),
              "Slot   Name                     Enabled  Up       Cellular     IP\n" + std::string(86, '-') +
                  "\nwan1   Fiber                    yes      yes      no           203.0.113.7"
                  "\nwan2   A very long uplink name here no       no       yes          -");
    EXPECT_EQ(wan_table_text({}),
              "Slot   Name                     Enabled  Up       Cellular     IP\n" + std::string(86, '-'));
}

}  // namespace
}  // namespace quarn::commands
