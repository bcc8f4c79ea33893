// Clients (stations) of the legacy API: the list, the update of a user record with its
// creation fallback, and the lenient update the dashboard words itself.
#include "api/client/stations.hpp"

#include <gtest/gtest.h>

#include "api/client/error_display.hpp"
#include "sim/sim.hpp"

namespace quarn {
namespace {

using namespace api_error;
using sim::Fault;

// The legacy prefix that every station request is expected to carry.
const std::string legacy = "/proxy/network/api/s/default";

class Stations : public ::testing::Test {
  protected:
    // Lists each recorded request as "METHOD target" in order, so a test can compare the whole
    // exchange.
    std::vector<std::string> sent() const {
        std::vector<std::string> out;
        for (const auto& r : sim.requests()) out.push_back(r.method + " " + r.target);
        return out;
    }

    sim::Sim sim;
    ApiClient client =
        *new_api_client(sim.url(), sim.options().api_key, false, default_request_timeout, ProxyEnv{});
    // Sent as the update body and expected back serialised in key order.
    const nlohmann::json body = {{"mac", "aa:bb:cc:dd:ee:01"}, {"use_fixedip", true}};
};

TEST_F(Stations, ListIsTheStationList) {
    sim.with_fixtures([](sim::Fixtures& f) {
        f.stations = sim::Json::array({sim::Json{{"_id", "s1"}, {"mac", "aa:bb:cc:dd:ee:01"}},
                                       sim::Json{{"_id", "s2"}, {"mac", "aa:bb:cc:dd:ee:02"}}});
    });
    auto stations = list_stations(client);
    ASSERT_TRUE(stations) << display_api_error(stations.error());
    ASSERT_EQ(stations->size(), 2u);
    EXPECT_EQ(stations->at(1).id, "s2");
    EXPECT_EQ(sent(), std::vector<std::string>{"GET " + legacy + "/stat/sta"});
}

// The PUT goes to /rest/user/<id>. Only when that record is missing does a POST to /rest/user
// follow. The id is percent-encoded, so "a/b?" becomes a%2Fb%3F.
TEST_F(Stations, UpdateCreatesTheRecordOnlyWhenItIsMissing) {
    sim.with_fixtures([](sim::Fixtures& f) {
        f.stations = sim::Json::array({sim::Json{{"_id", "s1"}, {"mac", "aa:bb:cc:dd:ee:01"}}});
    });
    struct Case {
        std::string id;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"s1", {"PUT " + legacy + "/rest/user/s1"}},
        {"gone", {"PUT " + legacy + "/rest/user/gone", "POST " + legacy + "/rest/user"}},
        {"a/b?", {"PUT " + legacy + "/rest/user/a%2Fb%3F", "POST " + legacy + "/rest/user"}},
    };
    for (const auto& c : cases) {
        sim.clear_requests();
        auto updated = update_or_create_user(client, c.id, body);
        EXPECT_TRUE(updated) << display_api_error(updated.error());
        EXPECT_EQ(sent(), c.sent) << c.id;
        // The first request, the PUT, carries the body.
        EXPECT_EQ(sim.requests().front().body, R"({"mac":"aa:bb:cc:dd:ee:01","use_fixedip":true})");
    }
    sim.clear_requests();
    // A 200 HTML answer to the PUT is an Unsupported error naming that target, not a success.
    sim.fault("PUT", legacy + "/rest/user/s1", Fault::status_with(200, "<html></html>", "text/html"));
    EXPECT_EQ(update_or_create_user(client, "s1", body),
              std::unexpected(ApiError(Unsupported{legacy + "/rest/user/s1", NotJson{"text/html"}})));
}

// put_user_lenient sends exactly one PUT whatever the answer, with no POST even on 404. A 2xx HTML
// body passes. An envelope refusal inside 2xx fails without a status, and a non-2xx answer keeps
// its status.
TEST_F(Stations, LenientPutKeepsTheStatusAndNeverCreates) {
    struct Case {
        Fault fault;
        std::optional<FailedRequest> failure;
    };
    const Case cases[] = {
        {Fault::status_with(200, "<html></html>", "text/html"), std::nullopt},
        {Fault::status_with(200, R"({"meta":{"rc":"ok"},"data":[]})"), std::nullopt},
        {Fault::status_with(200, R"({"meta":{"rc":"error","msg":"api.err.Busy"}})"),
         FailedRequest{Api{200, "api.err.Busy"}, std::nullopt}},
        {Fault::status_with(400, "bad", "text/plain"), FailedRequest{Api{400, "bad"}, 400}},
        {Fault::status_with(403, "no", "text/plain"), FailedRequest{Auth{"no"}, 403}},
        {Fault::status_with(404, "gone", "text/plain"), FailedRequest{NotFound{"gone"}, 404}},
    };
    for (const auto& c : cases) {
        sim.clear_requests();
        sim.fault("PUT", legacy + "/rest/user/s9", c.fault);
        auto put = put_user_lenient(client, "s9", body);
        if (c.failure) {
            ASSERT_FALSE(put);
            EXPECT_EQ(put.error(), *c.failure) << debug_string(put.error().error);
        } else {
            EXPECT_TRUE(put);
        }
        EXPECT_EQ(sent(), std::vector<std::string>{"PUT " + legacy + "/rest/user/s9"});
    }
}

}  // namespace
}  // namespace quarn
