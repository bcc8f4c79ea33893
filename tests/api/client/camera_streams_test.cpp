// A camera's RTSPS streams: the three requests and the delete query.
#include "api/client/camera_streams.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "sim/sim.hpp"

namespace quarn {
namespace {

using Words = std::vector<std::string>;

// Base path of the camera collection. Each expected target below appends the camera id and the
// stream sub-path.
const std::string cameras = "/proxy/protect/integration/v1/cameras/";

// Each quality becomes its own 'qualities=' term in the given order, and duplicates are kept
// rather than merged.
TEST(QualitiesQuery, KeepsOrderAndRepeats) {
    EXPECT_EQ(qualities_query(Words{"high", "medium"}), (Words{"qualities=high", "qualities=medium"}));
    EXPECT_EQ(qualities_query(Words{"low", "high", "low"}),
              (Words{"qualities=low", "qualities=high", "qualities=low"}));
}

// Each case clears the sim's request log, makes one call and checks that exactly one request went
// out. The call's result is discarded because only the request is under test. The id 'c/1' must
// reach the path percent-encoded as c%2F1. The create body lists the qualities as an array, and
// delete sends them in the query joined by '&'.
TEST(CameraStreams, Requests) {
    sim::Sim sim;
    ApiClient client =
        *new_api_client(sim.url(), sim.options().api_key, false, default_request_timeout, ProxyEnv{});
    const Words qualities{"low", "high"};
    struct Case {
        std::function<void()> call;
        std::string method;
        std::string target;
        std::string body;
    };
    const Case cases[] = {
        {[&] { (void)list_rtsps_streams(client, "c/1"); }, "GET", cameras + "c%2F1/rtsps-stream", ""},
        {[&] { (void)create_rtsps_streams(client, "c1", qualities); }, "POST", cameras + "c1/rtsps-stream",
         R"({"qualities":["low","high"]})"},
        {[&] { (void)delete_rtsps_streams(client, "c1", qualities); }, "DELETE",
         cameras + "c1/rtsps-stream?qualities=low&qualities=high", ""},
    };
    for (const auto& c : cases) {
        sim.clear_requests();
        c.call();
        ASSERT_EQ(sim.requests().size(), 1u) << c.target;
        EXPECT_EQ(sim.requests()[0].method, c.method);
        EXPECT_EQ(sim.requests()[0].target, c.target);
        EXPECT_EQ(sim.requests()[0].body, c.body);
    }
}

}  // namespace
}  // namespace quarn
