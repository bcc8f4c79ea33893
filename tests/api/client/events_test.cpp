// The event log and the alarm list: their requests, and the error that names the log when
// neither is served.
#include "api/client/events.hpp"

#include <gtest/gtest.h>

#include "api/client/error_display.hpp"
#include "sim/sim.hpp"

namespace quarn {
namespace {

// Site-scoped path prefix for the default site, under which both the event log and the alarm list
// are requested.
const std::string legacy = "/proxy/network/api/s/default";

class Events : public ::testing::Test {
  protected:
    sim::Sim sim;
    ApiClient client =
        *new_api_client(sim.url(), sim.options().api_key, false, default_request_timeout, ProxyEnv{});
};

// The count is sent as _limit unchanged, even when it is 0 or larger than what the sim holds. The
// answer has min(count, available) events: 0 gives none, and available + 5 gives all available
// events.
TEST_F(Events, LogAsksForTheCount) {
    std::size_t available = 0;
    sim.with_fixtures([&available](sim::Fixtures& f) { available = f.events.size(); });
    // At least two fixture events are needed so that the count of 1 actually trims the answer.
    ASSERT_GT(available, 1u);
    for (std::size_t count : {std::size_t{0}, std::size_t{1}, available + 5}) {
        sim.clear_requests();
        auto events = event_log(client, count);
        ASSERT_TRUE(events) << display_api_error(events.error());
        EXPECT_EQ(events->size(), std::min(count, available));
        EXPECT_EQ(sim.requests().at(0).target, legacy + "/stat/event?_limit=" + std::to_string(count));
    }
}

// The alarm list is fetched whole with no limit, and it must return every alarm in the fixtures.
TEST_F(Events, AlarmsAreTheAlarmList) {
    std::size_t listed = 0;
    sim.with_fixtures([&listed](sim::Fixtures& f) { listed = f.alarms.size(); });
    auto got = alarms(client);
    ASSERT_TRUE(got) << display_api_error(got.error());
    EXPECT_EQ(got->size(), listed);
    EXPECT_EQ(sim.requests().at(0).target, legacy + "/rest/alarm");
}

// event_log_removed builds the Unsupported error for the log's own path with the count in its
// query, so its display includes the event-log hint.
TEST(EventLogRemoved, NamesTheLogsEndpoint) {
    EXPECT_EQ(event_log_removed(7),
              ApiError(api_error::Unsupported{legacy + "/stat/event?_limit=7", Removed{}}));
    EXPECT_NE(display_api_error(event_log_removed(7)).find(std::string(hint::event_log_removed)),
              std::string::npos);
}

}  // namespace
}  // namespace quarn
