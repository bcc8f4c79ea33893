#include "api/types/client_list.hpp"

#include <gtest/gtest.h>

#include <string>

#include "api/types/record.hpp"

namespace quarn::api {
namespace {

// A station list read compactly fails exactly where and how the full station records fail,
// and keeps the values a list row shows.
TEST(ListedStations, ReadAsTheFullRecordsRead) {
    const std::string bodies[] = {
        R"({"meta":{"rc":"ok"},"data":[]})",
        R"({"meta":{"rc":"ok"},"data":[{"_id":"a","mac":"02:00:00:00:00:01","ip":"10.0.0.1","essid":"Home",
            "network":"Default","uptime":5,"tx_bytes":6,"rx_bytes":7,"signal":-60,"vlan":3,"blocked":true},
            {"_id":"b","hostname":"h","ip":null,"signal":null}]})",
        R"({"meta":{"rc":"ok"},"data":[{"mac":"02:00:00:00:00:01","_id":7}]})",
        R"({"meta":{"rc":"ok"},"data":[{"_id":"a"},)",
        R"({"meta":{"rc":"ok"},"data":[],"data":[]})",
        R"({"meta":{"rc":"ok"},"data":{}})",
        R"({"meta":{"rc":"ok"},"data":[{"_id":"a","vlan":-1}]})",
        R"({"meta":{"rc":"ok"},"data":[["a","02:00:00:00:00:01"]]})",
        R"({"meta":{"rc":"ok"},"data":[{"_id":"a","uptime":1.5}]})",
        R"({"data":[{"_id":"a"}]})",
        R"({"meta":{"rc":"ok"},"data":[]} [])",
    };
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        const auto full = read_document<LegacyResponse<LegacyClient>>(body);
        const auto listed = read_document<CompactLegacyResponse<ListedStations>>(body);
        ASSERT_EQ(full.has_value(), listed.has_value());
        if (!full) {
            EXPECT_EQ(listed.error().to_string(), full.error().to_string());
            continue;
        }
        const ListedStations& rows = listed->data;
        ASSERT_EQ(rows.size(), full->data.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const LegacyClient& s = full->data[i];
            const ListedStation& row = rows[i];
            EXPECT_EQ(rows.text(row.mac), s.mac);
            EXPECT_EQ(rows.text(row.ip), s.ip);
            EXPECT_EQ(rows.text(row.essid), s.essid);
            EXPECT_EQ(rows.text(row.network), s.network);
            EXPECT_EQ(station_uptime(row), s.uptime);
            EXPECT_EQ(station_tx_bytes(row), s.tx_bytes);
            EXPECT_EQ(station_rx_bytes(row), s.rx_bytes);
            EXPECT_EQ(station_signal(row), s.signal);
            EXPECT_EQ(station_vlan(row), s.vlan);
            EXPECT_EQ(row.blocked, s.blocked);
        }
    }
}

}  // namespace
}  // namespace quarn::api
