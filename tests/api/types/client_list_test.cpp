#include "api/types/client_list.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "api/types/record.hpp"

namespace quarn::api {
namespace {

// Reads `body` as full station records and as a compact list: both fail alike, or the list has a
// row per record that shows what the record holds (the first row that differs stops the check).
// Whether the body read.
bool expect_read_as_full_records(const std::string& body) {
    const auto full = read_document<LegacyResponse<LegacyClient>>(body);
    const auto listed = read_document<CompactLegacyResponse<ListedStations>>(body);
    EXPECT_EQ(full.has_value(), listed.has_value());
    if (!full || !listed) {
        if (!full && !listed) {
            EXPECT_EQ(listed.error().to_string(), full.error().to_string());
        }
        return false;
    }
    const ListedStations& rows = listed->data;
    EXPECT_EQ(rows.size(), full->data.size());
    for (std::size_t i = 0; i < rows.size() && i < full->data.size(); ++i) {
        const LegacyClient& s = full->data[i];
        const ListedStation& row = rows[i];
        const auto shown = std::tuple{rows.text(row.mac),    rows.text(row.ip),
                                      rows.text(row.essid),  rows.text(row.network),
                                      station_uptime(row),   station_tx_bytes(row),
                                      station_rx_bytes(row), station_signal(row),
                                      station_vlan(row),     row.blocked};
        const auto held = std::tuple{s.mac,      s.ip,       s.essid,  s.network, s.uptime,
                                     s.tx_bytes, s.rx_bytes, s.signal, s.vlan,    s.blocked};
        if (shown != held) {
            EXPECT_EQ(shown, held) << "row " << i;
            break;
        }
    }
    return true;
}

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
        expect_read_as_full_records(body);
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
        EXPECT_EQ(expect_read_as_full_records(body), list == stations);
    }
}

}  // namespace
}  // namespace quarn::api
