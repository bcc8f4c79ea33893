// Full camera records through a Protect login session.
#include "api/client/full_cameras.hpp"

#include <gtest/gtest.h>

#include "api/client/error_display.hpp"
#include "sim/sim.hpp"

namespace quarn {
namespace {

// Opens a login session with the sim's credentials, then lists and fetches full camera records
// through it, checking each request as the last entry in the sim's log.
TEST(FullCameras, ListAndOneCameraThroughTheSession) {
    sim::Sim sim;
    auto session = open_protect_session(sim.url(), std::string("admin"), std::string("sim-password"), false,
                                        default_request_timeout, ProxyEnv{});
    ASSERT_TRUE(session);
    auto cameras = list_cameras_full(*session);
    ASSERT_TRUE(cameras) << display_api_error(cameras.error());
    ASSERT_EQ(cameras->size(), 4u);
    EXPECT_EQ(sim.requests().back().target, "/proxy/protect/api/cameras");

    auto one = get_camera_full(*session, cameras->at(1).id);
    ASSERT_TRUE(one) << display_api_error(one.error());
    EXPECT_EQ(one->id, cameras->at(1).id);
    EXPECT_EQ(sim.requests().back().target, "/proxy/protect/api/cameras/" + cameras->at(1).id);

    (void)get_camera_full(*session, "../x?y");
    EXPECT_EQ(sim.requests().back().target, "/proxy/protect/api/cameras/..%2Fx%3Fy");
    // The session's token travels as the TOKEN cookie.
    EXPECT_EQ(sim.requests().back().header("cookie"), "TOKEN=" + sim.token());
}

}  // namespace
}  // namespace quarn
