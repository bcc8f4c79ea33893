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

// A long station list is read in pieces on several threads: its rows are those of the full
// records, in order, every text where its row says, and a fault in a late station fails the
// list as the full records fail.
TEST(ListedStations, LongListReadInPiecesAsTheFullRecordsRead) {
    std::string stations;
    for (int i = 0; i < 12'000; ++i) {
        if (i > 0) stations += ',';
        const std::string n = std::to_string(i);
        stations += R"({"_id":"s)" + n + R"(","mac":"02:5a:10:00:)" + std::to_string(10 + i % 90) + ":" +
                    std::to_string(10 + i / 90 % 90) + R"(","ip":"10.1.)" + std::to_string(i % 250) + "." +
                    std::to_string(i / 250) + R"(","essid":)" + (i % 3 == 0 ? "null" : "\"Home " + n + "\"") +
                    R"(,"network":"Net )" + n + R"(","uptime":)" + n + R"(,"tx_bytes":)" +
                    std::to_string(i * 10 + 1) + R"(,"signal":-)" + std::to_string(1 + i % 90) +
                    R"(,"hostname":"a host with a rather long name, so that the list runs to megabytes )" +
                    n + R"("})";
    }
    std::string late_fault = stations;
    late_fault.replace(late_fault.find(R"("_id":"s11000")"), 14, R"("_id":11000)");
    for (const std::string& list : {stations, late_fault}) {
        const std::string body = R"({"meta":{"rc":"ok"},"data":[)" + list + "]}";
        ASSERT_GT(body.size(), std::size_t{2} << 20);  // several pieces
        const auto full = read_document<LegacyResponse<LegacyClient>>(body);
        const auto listed = read_document<CompactLegacyResponse<ListedStations>>(body);
        ASSERT_EQ(full.has_value(), listed.has_value());
        ASSERT_EQ(full.has_value(), list == stations) << (full ? "" : full.error().to_string());
        if (!full) {
            EXPECT_EQ(listed.error().to_string(), full.error().to_string());
            continue;
        }
        const ListedStations& rows = listed->data;
        ASSERT_EQ(rows.size(), full->data.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const LegacyClient& s = full->data[i];
            const ListedStation& row = rows[i];
            ASSERT_EQ(rows.text(row.mac), s.mac) << i;
            ASSERT_EQ(rows.text(row.ip), s.ip) << i;
            ASSERT_EQ(rows.text(row.essid), s.essid) << i;
            ASSERT_EQ(rows.text(row.network), s.network) << i;
            ASSERT_EQ(station_uptime(row), s.uptime) << i;
            ASSERT_EQ(station_tx_bytes(row), s.tx_bytes) << i;
            ASSERT_EQ(station_signal(row), s.signal) << i;
        }
    }
}

}  // namespace
}  // namespace quarn::api
