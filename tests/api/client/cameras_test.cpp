/*
 * Tests camera listing and resolve_camera_id against the sim controller. The Cameras fixture owns
 * one sim and a client bound to it. name_cameras rewrites the sim's fixture names before a lookup,
 * and id reads a fixture camera's id back, so expected ids come from the same data the client
 * receives. An argument of 24 hex digits is taken as an id without a request; anything else costs
 * one listing request and a name match.
 */
#include "api/client/cameras.hpp"

#include <gtest/gtest.h>

#include "api/client/error_display.hpp"
#include "sim/sim.hpp"

namespace quarn {
namespace {

using namespace api_error;

class Cameras : public ::testing::Test {
  protected:
    // Entries map by index onto the fixture cameras. The sentinel '<absent>' removes the name
    // field instead of setting it, and any other entry, null included, is assigned as the name.
    void name_cameras(std::vector<sim::Json> names) {
        sim.with_fixtures([&](sim::Fixtures& f) {
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (names[i].is_string() && names[i] == "<absent>") {
                    f.cameras[i].erase("name");
                } else {
                    f.cameras[i]["name"] = names[i];
                }
            }
        });
    }
    std::string id(std::size_t i) {
        std::string out;
        sim.with_fixtures([&](sim::Fixtures& f) { out = f.cameras[i]["id"]; });
        return out;
    }

    sim::Sim sim;
    ApiClient client =
        *new_api_client(sim.url(), sim.options().api_key, false, default_request_timeout, ProxyEnv{});
};

TEST_F(Cameras, ListKeepsTheAnswersOrder) {
    auto cameras = list_cameras(client);
    ASSERT_TRUE(cameras) << display_api_error(cameras.error());
    ASSERT_EQ(cameras->size(), 4u);
    EXPECT_EQ(cameras->at(0).name, "Front Door");
    ASSERT_TRUE(cameras->at(0).feature_flags);
    EXPECT_EQ(sim.requests().at(0).target, "/proxy/protect/integration/v1/cameras");
}

TEST_F(Cameras, HexIdsNeedNoRequest) {
    // Exactly 24 hex digits, in either case, come back unchanged with no request sent.
    for (const char* arg : {"5f3a9c2e1b7d4e6f8a0b1c2d", "5F3A9C2E1B7D4E6F8A0B1C2D"}) {
        EXPECT_EQ(resolve_camera_id(client, arg), std::string(arg));
    }
    EXPECT_TRUE(sim.requests().empty());
    // A non-hex digit, 23 digits or 25 digits all fall back to a name lookup. Each one costs one
    // listing request and, matching no name, ends in NotFound quoting the argument.
    for (const char* arg :
         {"5f3a9c2e1b7d4e6f8a0b1c2g", "5f3a9c2e1b7d4e6f8a0b1c2", "5f3a9c2e1b7d4e6f8a0b1c2d0"}) {
        EXPECT_EQ(resolve_camera_id(client, arg),
                  std::unexpected(ApiError(NotFound{"Camera '" + std::string(arg) + "'"})));
    }
    EXPECT_EQ(sim.requests().size(), 3u);
}

TEST_F(Cameras, NameLookup) {
    // Camera names are compared trimmed and case-folded, while the argument is used as given. So
    // 'FRONT door' matches the first two cameras and gives a Conflict listing their ids in order,
    // and ' front door' with its leading space matches none. The camera with no name is skipped
    // without error.
    name_cameras({"Front Door", " FRONT DOOR ", "Garage", "<absent>"});
    EXPECT_EQ(resolve_camera_id(client, "garage"), id(2));
    EXPECT_EQ(resolve_camera_id(client, " front door"),
              std::unexpected(ApiError(NotFound{"Camera ' front door'"})));
    EXPECT_EQ(resolve_camera_id(client, "FRONT door"),
              std::unexpected(ApiError(
                  Conflict{"'FRONT door' matches 2 cameras: " + id(0) + ", " + id(1) + ". Use the ID."})));
    // Case folding also covers non-ASCII letters: the lower-case argument must find the
    // capitalised name. The remaining cameras get null names.
    name_cameras({"\xC3\x84ussere T\xC3\xBCr", nullptr, nullptr, nullptr});  // "Äussere Tür"
    EXPECT_EQ(resolve_camera_id(client, "\xC3\xA4ussere t\xC3\xBCr"), id(0));
}

// Without the camera application, the sim answers the listing with HTML. The client must report
// this as Unsupported with a NotJson reason, not as a failed name match, and the displayed text
// then adds the hint for that endpoint.
TEST(CamerasWithoutProtect, FailWithTheProtectHint) {
    sim::SimOptions options;
    options.protect = false;
    sim::Sim sim(options);
    auto client =
        *new_api_client(sim.url(), sim.options().api_key, false, default_request_timeout, ProxyEnv{});
    auto result = resolve_camera_id(client, "Garage");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(),
              ApiError(Unsupported{"/proxy/protect/integration/v1/cameras", NotJson{"text/html"}}));
    EXPECT_EQ(
        display_api_error(result.error()),
        "This controller does not serve /proxy/protect/integration/v1/cameras: it answered with text/html "
        "instead of JSON\n  Hint: Quarn OS proxies the request to its web UI when the Protect application is "
        "not installed on the controller");
}

}  // namespace
}  // namespace quarn
