/*
 * Tests the event output helpers: sorting newest first, building JSON rows with an optional field
 * selection, paging by offset and limit, and drawing a fixed-width text table with or without ANSI
 * styling. Two helpers build event lists keyed "k" plus their position, so each expected order or
 * page can be written as a list of keys. The sort test requires timed events first in descending
 * time, ties kept in input order, and untimed events last in input order. The row and table tests
 * share one two-event fixture: a full event and one holding only an empty message.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "commands/events/events_output.hpp"
#include "support/records_from_json.hpp"

namespace quarn::commands {
namespace {

using testing::records_from_json;

// Each event gets the time at its position and the key "k<i>"; for example {5, nullopt} gives k0
// at time 5 and k1 with no time. No other field is set, so results can be compared by key alone.
std::vector<api::Event> events_with_times(const std::vector<std::optional<std::uint64_t>>& times) {
    std::vector<api::Event> events;
    for (std::size_t i = 0; i < times.size(); ++i) {
        api::Event event;
        event.time = times[i];
        event.key = "k" + std::to_string(i);
        events.push_back(event);
    }
    return events;
}

// Dereferences each key without checking, so it only suits events built by events_with_times,
// which always sets one.
std::vector<std::string> keys(const std::vector<api::Event>& events) {
    std::vector<std::string> out;
    for (const auto& event : events) out.push_back(*event.key);
    return out;
}

TEST(SortEventsNewestFirst, StableTimedFirstUntimedLast) {
    struct Case {
        std::vector<std::optional<std::uint64_t>> times;
        std::vector<std::string> order;
    };
    // Trace of the first case: k2 (time 9) leads, k0 and k3 (both 5) keep their input order, and
    // the untimed k1 goes last.
    std::vector<Case> cases = {
        {{5, std::nullopt, 9, 5}, {"k2", "k0", "k3", "k1"}},
        {{std::nullopt, std::nullopt, std::nullopt}, {"k0", "k1", "k2"}},
        {{}, {}},
    };
    // Thirty events of equal time keep their order too: stable at every length.
    Case many;
    // Every third event (i = 0, 3, …, 27) has no time and the other twenty share time 7. The
    // expected order lists the twenty timed keys by index, then the ten untimed ones.
    for (std::size_t i = 0; i < 30; ++i) {
        many.times.push_back(i % 3 == 0 ? std::optional<std::uint64_t>() : std::optional<std::uint64_t>(7));
    }
    for (std::size_t i = 0; i < 30; ++i)
        if (i % 3 != 0) many.order.push_back("k" + std::to_string(i));
    for (std::size_t i = 0; i < 30; ++i)
        if (i % 3 == 0) many.order.push_back("k" + std::to_string(i));
    cases.push_back(many);
    for (const auto& c : cases) {
        auto events = events_with_times(c.times);
        sort_events_newest_first(events);
        EXPECT_EQ(keys(events), c.order);
    }
}

// The second event has only an empty message, so every other field is absent. The first event's
// _id is not one of the row keys.
const char* const events_json = R"([
  {"key": "client_connected", "msg": "User connected", "subsystem": "wlan", "time": 1700000000000,
   "datetime": "2023-11-14T22:13:20Z", "_id": "e1"},
  {"msg": ""}
])";

TEST(EventRows, KeysNullsEmptyTextsAndSelection) {
    const auto events = records_from_json<api::Event>(events_json);
    // Without a selection each row has exactly datetime, key, msg, subsystem and time, in sorted
    // order. Absent fields become null, while the empty message stays an empty string.
    EXPECT_EQ(event_rows(events, std::nullopt).dump(),
              R"([{"datetime":"2023-11-14T22:13:20Z","key":"client_connected","msg":"User connected",)"
              R"("subsystem":"wlan","time":1700000000000},)"
              R"({"datetime":null,"key":null,"msg":"","subsystem":null,"time":null}])");
    // key comes before time in the dump because the JSON object sorts its keys itself, whatever
    // order the selection names them in.
    EXPECT_EQ(event_rows(events, FieldSelection{"time", "key"}).dump(),
              R"([{"key":"client_connected","time":1700000000000},{"key":null,"time":null}])");
}

TEST(EventsPage, OffsetAndLimitWithinTheList) {
    const auto events = events_with_times({1, 2, 3, 4, 5});
    struct Case {
        std::size_t offset, limit;
        std::vector<std::string> page;
    };
    // Offsets at or past the end (5 and 99) and a zero limit give empty pages rather than errors.
    // A page stops at the last event, so offset 3 with limit 10 yields only k3 and k4.
    for (const Case& c : {Case{0, 10, {"k0", "k1", "k2", "k3", "k4"}}, Case{3, 10, {"k3", "k4"}},
                          Case{1, 2, {"k1", "k2"}}, Case{5, 10, {}}, Case{99, 1, {}}, Case{0, 0, {}}}) {
        const auto page = events_page(events, c.offset, c.limit);
        // The streamed offset/limit pair names the case that failed.
        EXPECT_EQ(keys(std::vector<api::Event>(page.begin(), page.end())), c.page)
            << c.offset << "/" << c.limit;
    }
}

TEST(EventsTable, ColumnsDashesLongMessagesAndStyles) {
    auto events = records_from_json<api::Event>(events_json);
    events[1].msg = std::string(79, 'a') + "bc";  // 81 characters: 79 kept and "…"
    // Every body line starts with one space. Absent fields show as "-", and the separator is 100
    // dashes whatever the content.
    const std::string header = "Time                       Subsystem  Key                      Message";
    EXPECT_EQ(events_table_text(events, false),
              header + "\n" + std::string(100, '-') +
                  "\n 2023-11-14T22:13:20Z      wlan       client_connected         User connected"
                  "\n -                         -          -                        " +
                  std::string(79, 'a') + "…");
    // When styled, the header is bold and the dashes are dim. The time cell is dim too and is
    // padded inside the codes to the same total width, while the other cells stay plain.
    EXPECT_EQ(events_table_text(std::span(events).first(1), true),
              "\x1b[1m" + header + "\x1b[0m\n\x1b[2m" + std::string(100, '-') +
                  "\x1b[0m\n \x1b[2m2023-11-14T22:13:20Z     \x1b[0m wlan       client_connected         "
                  "User connected");
    events[0].msg = std::string(80, 'x');  // exactly 80: whole
    // find only checks that the 80 characters appear unbroken somewhere; cutting starts above 80,
    // as the 81-character message showed.
    EXPECT_NE(events_table_text(events, false).find(std::string(80, 'x')), std::string::npos);
}

}  // namespace
}  // namespace quarn::commands
