// events list end to end: the real binary against the simulated controller, with the paging
// of --offset and --limit, --fields, and the alarm-list fallback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/sim_cli.hpp"

namespace quarn::testing {
namespace {

using json = nlohmann::json;
using ::testing::HasSubstr;

// Twenty events, newest first, as the event log sends them.
sim::Json numbered_events(std::size_t count) {
    // Builds the event log in the sim's order, newest first: event i has key and msg ending in i,
    // time 2000 - i (event 3 has time 1997), and a datetime whose seconds are zero-padded to two
    // digits (i = 5 gives "05", i = 12 gives "12").
    sim::Json events = sim::Json::array();
    for (std::size_t i = 0; i < count; ++i) {
        events.push_back(
            {{"key", "event_" + std::to_string(i)},
             {"msg", "event " + std::to_string(i)},
             {"subsystem", "wlan"},
             {"time", 2000 - i},
             {"datetime", "2025-01-01T00:00:" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "Z"}});
    }
    return events;
}

// Collects the "key" of each entry of the envelope's "items" in order; an item without a string
// key makes get<std::string>() throw and fails the test.
std::vector<std::string> item_keys(const json& envelope) {
    std::vector<std::string> keys;
    for (const auto& item : envelope["items"]) keys.push_back(item["key"].get<std::string>());
    return keys;
}

// Expected keys for the half-open range [from, to): event_keys(5, 15) is event_5 to event_14, and
// from >= to gives an empty vector.
std::vector<std::string> event_keys(std::size_t from, std::size_t to) {
    std::vector<std::string> keys;
    for (std::size_t i = from; i < to; ++i) keys.push_back("event_" + std::to_string(i));
    return keys;
}

class EventsE2E : public SimCliTest {
  protected:
    void SetUp() override {
        // Each test starts with twenty events in the sim; a test that calls fixtures again
        // replaces them before running the binary.
        fixtures([](sim::Fixtures& f) { f.events = numbered_events(20); });
    }

    // Returns the query string of each recorded request to the legacy event log path; comparing it
    // with a one-element vector also checks that exactly one such request was made.
    std::vector<std::string> event_log_queries() const {
        std::vector<std::string> queries;
        for (const auto& request : sim_.requests_to(legacy("/stat/event"))) queries.push_back(request.query);
        return queries;
    }
};

TEST_F(EventsE2E, DefaultPageIsTenEventsWithTheCountLine) {
    auto result = quarn({"events", "list"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    const json envelope = json::parse(result.out);
    EXPECT_EQ(envelope["limit"], 10);
    EXPECT_EQ(envelope["offset"], 0);
    // total is the number of events the log returned for the request (10 here, because only ten
    // were asked for), not the twenty the sim holds.
    EXPECT_EQ(envelope["total"], 10);
    EXPECT_EQ(item_keys(envelope), event_keys(0, 10));
    EXPECT_EQ(envelope["items"][0], json::parse(R"({"datetime": "2025-01-01T00:00:00Z", "key": "event_0",
        "msg": "event 0", "subsystem": "wlan", "time": 2000})"));
    // The count line goes to stderr after a blank line, so stdout stays pure JSON; --quiet drops
    // it.
    EXPECT_EQ(result.err, "\n10 events\n");
    // Paging is done locally: the CLI asks the log for offset + limit events and sends no offset
    // parameter.
    EXPECT_EQ(event_log_queries(), std::vector<std::string>{"_limit=10"});
    EXPECT_EQ(quarn({"events", "list", "--quiet"}).err, "");
}

TEST_F(EventsE2E, OffsetPagesPastTheFirstLimitEvents) {
    struct Case {
        std::vector<std::string> args;
        std::string query;
        std::vector<std::string> keys;
        std::size_t total;
    };
    // Each case fetches offset + limit events and slices them locally. With --offset 18 --limit 5
    // it asks for _limit=23, the sim has 20, so items are event_18 and event_19 and total is 20.
    // --offset 30 with the default limit asks for 40 and gets 20 with no items; --limit 0 asks for
    // 0 and total is 0.
    const std::vector<Case> cases = {
        {{"--offset", "5"}, "_limit=15", event_keys(5, 15), 15},
        {{"--offset", "10", "-n", "5"}, "_limit=15", event_keys(10, 15), 15},
        {{"--offset", "18", "--limit", "5"}, "_limit=23", event_keys(18, 20), 20},
        {{"--offset", "30"}, "_limit=40", {}, 20},
        {{"--limit", "0"}, "_limit=0", {}, 0},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that event_log_queries sees only this run's request.
        sim_.clear_requests();
        std::vector<std::string> args{"events", "list", "--json"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto result = quarn(args);
        ASSERT_EQ(result.exit_code, 0) << result.err;
        const json envelope = json::parse(result.out);
        EXPECT_EQ(item_keys(envelope), c.keys) << c.query;
        EXPECT_EQ(envelope["total"], c.total) << c.query;
        EXPECT_EQ(event_log_queries(), std::vector<std::string>{c.query});
        // The count line counts the items shown on this page, not total.
        EXPECT_EQ(result.err, "\n" + std::to_string(c.keys.size()) + " events\n");
    }
    // A sum beyond the largest count is held there, not wrapped.
    sim_.clear_requests();
    // The offset is 2^64 - 1, so adding 5 would wrap to 4 and ask for _limit=4; the expected query
    // holds the sum at the maximum instead.
    auto huge = quarn({"events", "list", "--json", "--offset", "18446744073709551615", "--limit", "5"});
    ASSERT_EQ(huge.exit_code, 0) << huge.err;
    EXPECT_EQ(event_log_queries(), std::vector<std::string>{"_limit=18446744073709551615"});
    EXPECT_EQ(json::parse(huge.out)["items"], json::array());
}

TEST_F(EventsE2E, FieldsNarrowTheItemsOnly) {
    // The space after the comma is allowed; only the listed fields stay in each item, while limit,
    // offset and total are still given.
    auto result = quarn({"events", "list", "--fields", "time, key", "-n", "2"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(json::parse(result.out), json::parse(R"({"items": [{"key": "event_0", "time": 2000},
        {"key": "event_1", "time": 1999}], "limit": 2, "offset": 0, "total": 2})"));

    // Cleared so that the check below sees only the run with the unknown field.
    sim_.clear_requests();
    auto unknown = quarn({"events", "list", "--fields", "time,when"});
    // An unknown field exits with 2 and the message lists every valid field in its fixed order.
    EXPECT_EQ(unknown.exit_code, 2);
    EXPECT_THAT(
        unknown.err,
        HasSubstr("unknown field in --fields: when. Valid fields: key, msg, subsystem, time, datetime"));
    // No request reaches the sim, so --fields is checked before anything is fetched.
    EXPECT_TRUE(sim_.requests().empty());
}

TEST_F(EventsE2E, TextTableKeepsTheLogOrderCutsLongMessagesAndIgnoresFields) {
    fixtures([](sim::Fixtures& f) {
        // The middle event has only a null msg, so every column falls back to "-". The last
        // message is 100 characters long, so it is cut in the text table.
        f.events = sim::Json::parse(R"([
          {"key": "earlier", "msg": "older first", "subsystem": "lan", "time": 1, "datetime": "2025-01-01T00:00:01Z"},
          {"msg": null},
          {"key": "long_msg", "subsystem": "wlan", "time": 9, "datetime": "2025-01-01T00:00:09Z"}])");
        f.events[2]["msg"] = std::string(100, 'm');
    });
    // The header is followed by a 100-dash rule. Rows keep the log's order. The long message shows
    // as 79 'm' characters and an ellipsis, and --fields has no effect on the columns.
    const std::string table = "Time                       Subsystem  Key                      Message\n" +
                              std::string(100, '-') +
                              "\n 2025-01-01T00:00:01Z      lan        earlier                  older first"
                              "\n -                         -          -                        -"
                              "\n 2025-01-01T00:00:09Z      wlan       long_msg                 " +
                              std::string(79, 'm') + "…\n";
    auto result = quarn({"events", "list", "-o", "text", "--fields", "time"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, table);
    EXPECT_EQ(result.err, "\n3 events\n");

    // In terminal mode the header is bold, the rule is dim and the time cell is dim. -n 1 leaves a
    // single row, and --quiet keeps the count line off.
    auto coloured = quarn({"events", "list", "--quiet", "-n", "1"}, StdoutMode::Terminal);
    EXPECT_EQ(
        coloured.out,
        "\x1b[1mTime                       Subsystem  Key                      Message\x1b[0m\n\x1b[2m" +
            std::string(100, '-') +
            "\x1b[0m\n \x1b[2m2025-01-01T00:00:01Z     \x1b[0m lan        earlier                  "
            "older first\n");
    // JSON keeps the whole message.
    EXPECT_EQ(json::parse(quarn({"events", "list"}).out)["items"][2]["msg"], std::string(100, 'm'));
}

TEST_F(EventsE2E, AlarmListWhenTheEventLogIsNotFound) {
    // A 404 from the event log makes the CLI fall back to the alarm list.
    sim_.fault("GET", legacy("/stat/event"), sim::Fault::status_with(404, R"({"error": "not found"})"));
    fixtures([](sim::Fixtures& f) {
        f.alarms = sim::Json::parse(R"([
          {"key": "A5", "time": 5}, {"key": "ANONE"}, {"key": "A9", "time": 9}, {"key": "A5b", "time": 5},
          {"key": "A7", "time": 7}])");
    });
    // The alarms are sorted by time, newest first. Equal times keep their input order (A5 before
    // A5b), and the alarm without a time comes last. With limit 4 that gives A9, A7, A5, A5b.
    auto result = quarn({"events", "list", "--limit", "4"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    const json envelope = json::parse(result.out);
    EXPECT_EQ(item_keys(envelope), (std::vector<std::string>{"A9", "A7", "A5", "A5b"}));
    EXPECT_EQ(envelope["total"], 4);
    // The alarm list is fetched with no query string, so its paging is done locally.
    EXPECT_EQ(sim_.requests_to(legacy("/rest/alarm")).front().query, "");

    // Offset 3 and limit 2 take positions 3 and 4 of the sorted list: A5b and then ANONE, which
    // has no time.
    auto offset = quarn({"events", "list", "--limit", "2", "--offset", "3"});
    EXPECT_EQ(item_keys(json::parse(offset.out)), (std::vector<std::string>{"A5b", "ANONE"}));
}

TEST_F(EventsE2E, NeitherLogNorAlarmsIsUnsupported) {
    sim_.fault("GET", legacy("/stat/event"), sim::Fault::status_with(404, "{}"));
    // The alarm list answering either 404 or 400 with an InvalidObject body counts as no event
    // source at all.
    for (const auto& alarm_fault :
         {sim::Fault::status_with(404, "{}"),
          sim::Fault::status_with(
              400, R"({"meta": {"rc": "error", "msg": "api.err.InvalidObject"}, "data": []})")}) {
        sim_.fault("GET", legacy("/rest/alarm"), alarm_fault);
        auto result = quarn({"events", "list", "-o", "text"});
        // Exit code 4 with nothing on stdout, even for text output. The error object read from
        // stderr has the kind "unsupported", and its message names the full event log request,
        // including _limit=10, followed by a hint line.
        EXPECT_EQ(result.exit_code, 4);
        EXPECT_EQ(result.out, "");
        const json error = error_object_of(result.err);
        EXPECT_EQ(error["kind"], "unsupported");
        EXPECT_THAT(
            error["message"].get<std::string>(),
            HasSubstr("This controller does not serve /proxy/network/api/s/default/stat/event?_limit=10: "));
        EXPECT_THAT(error["message"].get<std::string>(),
                    HasSubstr("\n  Hint: Quarn Network 9 removed the REST event log"));
    }
}

TEST_F(EventsE2E, OtherFailuresAreReportedAsTheyAre) {
    // The alarm list fails otherwise: its own error.
    sim_.fault("GET", legacy("/stat/event"), sim::Fault::status_with(404, "{}"));
    // The event log is not found and the alarm list fails with a 500. That alarm error is reported
    // as "api_error" with exit code 5, rather than as unsupported.
    sim_.fault("GET", legacy("/rest/alarm"), sim::Fault::status_with(500, "down", "text/plain"));
    auto alarm_failed = quarn({"events", "list"});
    EXPECT_EQ(alarm_failed.exit_code, 5);
    EXPECT_EQ(error_object_of(alarm_failed.err)["kind"], "api_error");

    // The event log fails other than with not-found: the alarm list is not tried.
    sim_.clear_faults();
    sim_.clear_requests();
    sim_.fault("GET", legacy("/stat/event"),
               sim::Fault::status_with(
                   400, R"({"meta": {"rc": "error", "msg": "api.err.InvalidObject"}, "data": []})"));
    auto log_failed = quarn({"events", "list"});
    EXPECT_EQ(log_failed.exit_code, 5);
    // A 400 from the event log is reported as "client_error" with exit code 5, and the alarm list
    // is never requested: only a 404 from the log triggers the fallback.
    EXPECT_EQ(error_object_of(log_failed.err)["kind"], "client_error");
    EXPECT_TRUE(sim_.requests_to(legacy("/rest/alarm")).empty());
}

}  // namespace
}  // namespace quarn::testing
