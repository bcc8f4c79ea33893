#include "api/client/protect_session.hpp"

#include <gtest/gtest.h>

#include "api/client/error_display.hpp"
#include "api/types/camera_full_records.hpp"
#include "sim/sim.hpp"

namespace quarn {
namespace {

using namespace api_error;
using sim::Fault;

const std::optional<std::string> user = "admin";
const std::optional<std::string> password = "sim-password";

std::expected<ProtectSession, ProtectLoginError> open(const sim::Sim& sim,
                                                      std::optional<std::string> u = user,
                                                      std::optional<std::string> p = password) {
    return open_protect_session(sim.url(), u, p, false, default_request_timeout, ProxyEnv{});
}

Fault login_answer(std::vector<std::pair<std::string, std::string>> headers, std::string body = "{}") {
    Fault f = Fault::status_with(200, std::move(body));
    f.headers = std::move(headers);
    return f;
}

TEST(ProtectLogin, MissingCredentialsSendNothing) {
    sim::Sim sim;
    auto none = open(sim, std::nullopt, std::nullopt);
    ASSERT_FALSE(none);
    EXPECT_EQ(std::get<MissingCredential>(none.error()).message,
              "Error: --full requires --username (or QUARN_USERNAME env var, or username in config)");
    auto no_password = open(sim, user, std::nullopt);
    EXPECT_EQ(std::get<MissingCredential>(no_password.error()).message,
              "Error: --full requires --password (or QUARN_PASSWORD env var, or password in config)");
    EXPECT_TRUE(sim.requests().empty());
}

TEST(ProtectLogin, SessionRequestsCarryCookieAndCsrfNotTheKey) {
    sim::Sim sim;
    auto session = open(sim);
    ASSERT_TRUE(session) << display_api_error(std::get<ApiError>(session.error()));
    EXPECT_EQ(session->base_url, sim.url());
    EXPECT_EQ(session->token, sim.token());
    EXPECT_EQ(session->csrf_token, sim.csrf_token());
    const auto login = sim.requests().at(0);
    EXPECT_EQ(login.method, "POST");
    EXPECT_EQ(login.target, "/api/auth/login");
    EXPECT_EQ(login.body, R"({"password":"sim-password","username":"admin"})");
    EXPECT_EQ(login.header("content-type"), "application/json");
    EXPECT_FALSE(login.header("x-api-key"));

    auto cameras = session->get<std::vector<api::ProtectCameraFull>>("/cameras");
    ASSERT_TRUE(cameras) << display_api_error(cameras.error());
    EXPECT_EQ(cameras->size(), 4u);
    const auto request = sim.requests().at(1);
    EXPECT_EQ(request.target, "/proxy/protect/api/cameras");
    EXPECT_EQ(request.header("cookie"), "TOKEN=" + sim.token());
    EXPECT_EQ(request.header("x-csrf-token"), sim.csrf_token());
    EXPECT_FALSE(request.header("x-api-key"));
}

TEST(ProtectLogin, CookieRules) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> headers;
        std::optional<std::string> token;
        std::optional<std::string> csrf;
    };
    const Case cases[] = {
        {{{"Set-Cookie", "other=1; path=/"}, {"Set-Cookie", "TOKEN=abc.def; path=/; httponly"}},
         "abc.def",
         std::nullopt},
        {{{"Set-Cookie", "TOKEN="}}, "", std::nullopt},
        {{{"Set-Cookie", "TOKEN=first"}, {"Set-Cookie", "TOKEN=second"}}, "first", std::nullopt},
        {{{"Set-Cookie", "TOKEN=caf\xC3\xA9"}, {"Set-Cookie", "TOKEN=good"}, {"X-Csrf-Token", "c\xC3\xA9"}},
         "good",
         std::nullopt},
        {{{"Set-Cookie", "TOKEN=t"}, {"X-Csrf-Token", "csrf-1"}}, "t", "csrf-1"},
    };
    for (const auto& c : cases) {
        sim::Sim sim;
        sim.fault("POST", "/api/auth/login", login_answer(c.headers));
        auto session = open(sim);
        ASSERT_TRUE(session);
        EXPECT_EQ(session->token, c.token);
        EXPECT_EQ(session->csrf_token, c.csrf);
        (void)session->send(HttpMethod::Get, "/cameras");  // only the request's headers matter here
        const auto request = sim.requests().back();
        EXPECT_EQ(request.header("cookie"), "TOKEN=" + *c.token);
        EXPECT_EQ(request.header("x-csrf-token").has_value(), c.csrf.has_value());
    }
}

TEST(ProtectLogin, Failures) {
    sim::Sim sim;
    auto wrong = open(sim, user, std::string("nope"));
    ASSERT_FALSE(wrong);
    ASSERT_TRUE(std::get<ApiError>(wrong.error()).is<Auth>());

    sim.fault("POST", "/api/auth/login", login_answer({{"Set-Cookie", "token=lower"}}));
    auto no_token = open(sim);
    EXPECT_EQ(std::get<ApiError>(no_token.error()),
              ApiError(Auth{"Login succeeded but no TOKEN cookie returned"}));
}

TEST(ProtectLogin, BrokenBodyOfASuccessDoesNotMatter) {
    sim::Sim sim;
    Fault fault = login_answer({{"Set-Cookie", "TOKEN=t"}}, std::string(4000, '{'));
    fault.truncate_at = 10;
    sim.fault("POST", "/api/auth/login", fault);
    auto session = open(sim);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->token, "t");
}

TEST(ProtectLogin, NeverFollowsToAnotherOrigin) {
    sim::Sim sim, elsewhere;
    const std::string elsewhere_port = std::to_string(elsewhere.port());
    struct Case {
        int status;
        std::string location;
        std::string origin;  // as the message names it
    };
    const Case cases[] = {
        {307, elsewhere.url() + "/api/auth/login", "http://127.0.0.1:" + elsewhere_port},
        {302, "https://admin:secret@Controller.Example:8443/login?token=abc#top",
         "https://controller.example:8443"},
        {308, "http://[fd00::1]/api/auth/login", "http://[fd00::1]"},
        {301, "https://127.0.0.1:443/api/auth/login", "https://127.0.0.1"},
        {303, "//other.example/api/auth/login", "http://other.example"},
    };
    for (const auto& c : cases) {
        sim.clear_faults();
        sim.fault("POST", "/api/auth/login", Fault::redirect(c.status, c.location));
        auto session = open(sim);
        ASSERT_FALSE(session) << c.location;
        EXPECT_EQ(std::get<ApiError>(session.error()),
                  ApiError(Api{static_cast<std::uint16_t>(c.status),
                               "the controller redirected the login to another host (" + c.origin +
                                   "), which was not followed"}))
            << c.location;
    }
    EXPECT_TRUE(elsewhere.requests().empty());
}

}  // namespace
}  // namespace quarn
