#include "api/client/proxy.hpp"

#include <gtest/gtest.h>

#include "api/client/api_client.hpp"
#include "api/client/error_display.hpp"
#include "sim/sim.hpp"
#include "support/recording_proxy.hpp"
#include "support/scoped_env.hpp"

#include <memory>
#include <vector>

namespace quarn {
namespace {

// Several variables set or unset for one scope, restored in reverse order.
class EnvScope {
  public:
    EnvScope& set(const std::string& name, const std::string& value) {
        vars_.push_back(std::make_unique<testing::ScopedEnv>(name, value));
        return *this;
    }
    EnvScope& unset(const std::string& name) {
        vars_.push_back(std::make_unique<testing::ScopedEnv>(name, std::nullopt));
        return *this;
    }
    ~EnvScope() {
        while (!vars_.empty()) vars_.pop_back();
    }

  private:
    std::vector<std::unique_ptr<testing::ScopedEnv>> vars_;
};

TEST(NoProxy, Matching) {
    struct Case {
        const char* list;
        const char* host;
        bool match;
    };
    const Case cases[] = {
        {"*", "anything.example", true},
        {"example.com", "example.com", true},
        {"example.com", "api.example.com", true},
        {".example.com", "api.example.com", true},
        {".example.com", "example.com", true},
        {"example.com", "badexample.com", false},
        {" other.org , Example.COM:443 ", "EXAMPLE.com", true},
        {"10.0.0.0/8", "10.1.2.3", true},
        {"10.0.0.0/8", "11.1.2.3", false},
        {"192.168.1.1", "192.168.1.1", true},
        {"192.168.1.1", "192.168.1.10", false},
        {"::1", "[::1]", true},
        {"fd00::/8", "[fd12::1]", true},
        {"127.0.0.1", "localhost", false},
        {"", "example.com", false},
        {",,", "example.com", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(no_proxy_matches(c.list, c.host), c.match) << c.list << " / " << c.host;
    }
}

TEST(ProxyFor, SchemeSpecificThenAll) {
    const UrlParts http_target{"http", "10.0.0.1", 80};
    const UrlParts https_target{"https", "10.0.0.1", 443};
    ProxyEnv env;
    env.all = "socks5://all:1080";
    EXPECT_EQ(proxy_for(env, http_target), "socks5://all:1080");
    env.http = "http://p:3128";
    env.https = "http://s:3128";
    EXPECT_EQ(proxy_for(env, http_target), "http://p:3128");
    EXPECT_EQ(proxy_for(env, https_target), "http://s:3128");
    env.no_proxy = "10.0.0.0/24";
    EXPECT_EQ(proxy_for(env, https_target), "");
    env.no_proxy.reset();
    env.cgi = true;
    EXPECT_EQ(proxy_for(env, http_target), "");
}

TEST(ProxyEnvironment, UpperCaseWinsAndCgiDisables) {
    EnvScope env;
    env.set("HTTP_PROXY", "http://upper:1").set("http_proxy", "http://lower:1");
    env.unset("HTTPS_PROXY").set("https_proxy", "http://lower-s:1");
    env.unset("ALL_PROXY").unset("all_proxy").unset("NO_PROXY").unset("no_proxy").unset("REQUEST_METHOD");
    auto read = ProxyEnv::from_environment();
    EXPECT_EQ(read.http, "http://upper:1");
    EXPECT_EQ(read.https, "http://lower-s:1");
    EXPECT_FALSE(read.all);
    EXPECT_FALSE(read.cgi);
    env.set("REQUEST_METHOD", "GET");
    EXPECT_TRUE(ProxyEnv::from_environment().cgi);
}

class ProxyThroughEnvironment : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"HTTP_PROXY", "http_proxy", "HTTPS_PROXY", "https_proxy", "ALL_PROXY",
                                 "all_proxy", "NO_PROXY", "no_proxy", "REQUEST_METHOD"}) {
            env.unset(name);
        }
    }

    // Builds the client from the process environment, as the program does.
    std::expected<HttpResponse, ApiError> get(const sim::Sim& sim) {
        auto client = new_api_client(sim.url(), sim.options().api_key, true);
        EXPECT_TRUE(client);
        return client->send(HttpMethod::Get, system_path);
    }

    EnvScope env;
    test::RecordingProxy proxy;
};

TEST_F(ProxyThroughEnvironment, HttpProxySeesTheRequest) {
    sim::Sim sim;
    env.set("HTTP_PROXY", proxy.url());
    auto response = get(sim);
    ASSERT_TRUE(response) << display_api_error(response.error());
    EXPECT_EQ(response->status, 200);
    ASSERT_EQ(proxy.seen().size(), 1u);
    EXPECT_EQ(proxy.seen()[0].method, "GET");
    EXPECT_EQ(proxy.seen()[0].target, sim.url() + "/api/system");
    EXPECT_EQ(sim.requests().size(), 1u);
}

TEST_F(ProxyThroughEnvironment, HttpsProxyTunnels) {
    sim::SimOptions options;
    options.https = true;
    sim::Sim sim(options);
    env.set("https_proxy", proxy.url());
    auto response = get(sim);
    ASSERT_TRUE(response) << display_api_error(response.error());
    EXPECT_EQ(response->status, 200);
    ASSERT_EQ(proxy.seen().size(), 1u);
    EXPECT_EQ(proxy.seen()[0].method, "CONNECT");
    EXPECT_EQ(proxy.seen()[0].target, "127.0.0.1:" + std::to_string(sim.port()));
}

TEST_F(ProxyThroughEnvironment, AllProxyServesBothSchemes) {
    sim::Sim sim;
    env.set("all_proxy", proxy.url());
    ASSERT_TRUE(get(sim));
    EXPECT_EQ(proxy.seen().size(), 1u);
}

TEST_F(ProxyThroughEnvironment, NoProxyMatchGoesDirect) {
    sim::Sim sim;
    env.set("HTTP_PROXY", proxy.url()).set("NO_PROXY", "localhost,127.0.0.0/8");
    auto response = get(sim);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
    EXPECT_TRUE(proxy.seen().empty());
    EXPECT_EQ(sim.requests().size(), 1u);
}

TEST_F(ProxyThroughEnvironment, CgiGoesDirect) {
    sim::Sim sim;
    env.set("HTTP_PROXY", proxy.url()).set("ALL_PROXY", proxy.url()).set("REQUEST_METHOD", "GET");
    auto response = get(sim);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
    EXPECT_TRUE(proxy.seen().empty());
}

}  // namespace
}  // namespace quarn
