// The Protect login as the camera commands report it: the line of a missing credential, the
// JSON error object of any other failure, and the exit code asked for.
#include "commands/protect/protect_login.hpp"

#include <gtest/gtest.h>

#include "sim/sim.hpp"
#include "support/output_capture.hpp"

namespace quarn::commands {
namespace {

// Credentials passed where a case needs both of them present.
const std::optional<std::string> user = "admin";
const std::optional<std::string> password = "sim-password";

TEST(ProtectLoginReport, MissingCredentialIsOneLineOnStandardError) {
    sim::Sim sim;
    testing::OutputCapture capture;
    // A missing username stops the login before any request reaches the simulated controller. The
    // result is exit code 2 and one plain line on stderr, with nothing on stdout.
    EXPECT_EQ(protect_login(sim.url(), std::nullopt, password, false).error().code, 2);
    EXPECT_EQ(capture.err(),
              "Error: --full requires --username (or QUARN_USERNAME env var, or username in config)\n");
    EXPECT_EQ(capture.out(), "");
    EXPECT_TRUE(sim.requests().empty());
}

TEST(ProtectLoginReport, FailuresAreOneJsonErrorObject) {
    struct Case {
        std::string host;  // empty: the simulated controller
        int code;
        std::string err;
    };
    sim::Sim sim;
    // The login answers 200 with a lower-case "token" cookie. The expected message shows this is
    // not taken as the TOKEN cookie, so it fails as an auth error with code 3.
    sim::Fault no_token = sim::Fault::status_with(200, "{}");
    no_token.headers = {{"Set-Cookie", "token=lower"}};
    sim.fault("POST", "/api/auth/login", no_token);
    // The auth failure gives code 3 and kind auth_error. A host with a non-http scheme fails as
    // general_error with code 1. Each failure is one JSON line on stderr.
    const Case cases[] = {
        {"", 3,
         R"({"error":{"kind":"auth_error","message":"Protect login failed: Authentication error: Login succeeded )"
         R"(but no TOKEN cookie returned\n  Hint: Check your API key. Generate one in Quarn Settings > API"}})"
         "\n"},
        {"ftp://x", 1,
         R"({"error":{"kind":"general_error","message":"Protect login failed: Controller host )"
         R"(must use http:// or https://"}})"
         "\n"},
    };
    for (const auto& c : cases) {
        testing::OutputCapture capture;
        const std::string host = c.host.empty() ? sim.url() : c.host;
        EXPECT_EQ(protect_login(host, user, password, false).error().code, c.code) << host;
        EXPECT_EQ(capture.err(), c.err);
        EXPECT_EQ(capture.out(), "");
    }
}

}  // namespace
}  // namespace quarn::commands
