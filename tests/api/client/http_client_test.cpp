/*
 * Exercises HttpClient and the ApiClient built on it against the sim controller, a one-shot socket
 * server with a canned answer, and a recording proxy. The tests cover connect, timeout and
 * certificate failures with their hints, body size limits, redirects and which credentials survive
 * them, header checks, cancellation and use from several threads. client_for and direct_config
 * both set an empty ProxyEnv, so requests go straight to the target. Faults set on a sim for a
 * method and path shape its answer on that route, letting one sim act as a slow, broken,
 * redirecting or oversized server.
 */
#include "api/client/http_client.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "api/client/api_client.hpp"
#include "api/client/error_display.hpp"
#include "sim/sim.hpp"
#include "support/recording_proxy.hpp"

namespace quarn {
namespace {

using namespace std::chrono_literals;
using sim::Fault;
using sim::Sim;
using sim::SimOptions;

// Uses EXPECT_TRUE because gtest's ASSERT macros only work inside functions that return void.
ApiClient client_for(const std::string& host, const std::string& key, bool accept_invalid = false,
                     std::chrono::milliseconds timeout = default_request_timeout) {
    auto client = new_api_client(host, key, accept_invalid, timeout, ProxyEnv{});
    EXPECT_TRUE(client);
    return std::move(*client);
}

SimOptions https_sim() {
    SimOptions options;
    options.https = true;
    return options;
}

HttpClientConfig direct_config() {
    HttpClientConfig config;
    config.proxy_env = ProxyEnv{};
    return config;
}

// A loopback port on which nothing listens.
int closed_port() {
    // The address is zeroed, so it binds port 0 and the kernel picks a free port. getsockname
    // reads which port was chosen, and closing the socket leaves that port with no listener.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// A refused connect must come back as an Http error whose transport has the connect flag and not
// the timeout flag. It must carry at least one cause, show the connect hint, classify as general
// and not count as a certificate error.
TEST(Transport, RefusedConnectionGetsConnectHint) {
    const std::string url = "http://127.0.0.1:" + std::to_string(closed_port());
    auto client = client_for(url, "secret-key");
    auto result = client.send(HttpMethod::Get, system_path);
    ASSERT_FALSE(result);
    ASSERT_TRUE(result.error().is<api_error::Http>());
    const TransportError& e = *result.error().cause();
    EXPECT_TRUE(e.is_connect());
    EXPECT_FALSE(e.is_timeout());
    EXPECT_FALSE(e.causes().empty());
    EXPECT_EQ(display_api_error(result.error()),
              "HTTP error: error sending request for url (" + url +
                  "/api/system)\n  Hint: Check that the host is reachable and the URL is correct");
    EXPECT_EQ(classify_error(result.error()), ErrorKind::GeneralError);
    EXPECT_FALSE(is_certificate_error(result.error()));
    // The key shows nowhere: not in the text, not in a cause.
    EXPECT_EQ(debug_string(result.error()).find("secret-key"), std::string::npos);
    // The API key must not leak into the debug text or into any cause string.
    for (const auto& cause : e.causes()) EXPECT_EQ(cause.find("secret-key"), std::string::npos);
}

TEST(Transport, SlowAnswerTimesOut) {
    Sim sim;
    // The sim stalls for 10 s while the client allows 300 ms, so the timeout flag must be set and
    // the connect flag must not.
    sim.fault("GET", "/api/system", Fault::slow(10s));
    auto client = client_for(sim.url(), sim.options().api_key, false, 300ms);
    auto result = client.send(HttpMethod::Get, system_path);
    ASSERT_FALSE(result);
    const TransportError& e = *result.error().cause();
    EXPECT_TRUE(e.is_timeout());
    EXPECT_FALSE(e.is_connect());
    EXPECT_EQ(display_api_error(result.error()),
              "HTTP error: error sending request for url (" + sim.url() +
                  "/api/system)\n  Hint: Request timed out. Is the controller running?");
}

// Without consent the handshake fails before any request reaches the sim, so its log stays empty
// and only the certificate hint is shown. A client built with accept_invalid set then gets through
// to the same sim.
TEST(Transport, SelfSignedCertificateNeedsConsent) {
    Sim sim(https_sim());
    auto strict = client_for(sim.url(), sim.options().api_key);
    auto refused = strict.send(HttpMethod::Get, system_path);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(is_certificate_error(refused.error()));
    const std::string text = display_api_error(refused.error());
    EXPECT_NE(text.find("\n  Hint: TLS certificate verification failed."), std::string::npos) << text;
    EXPECT_EQ(text.find("Check that the host is reachable"), std::string::npos);
    EXPECT_TRUE(sim.requests().empty());

    auto lenient = client_for(sim.url(), sim.options().api_key, true);
    auto accepted = lenient.send(HttpMethod::Get, system_path);
    ASSERT_TRUE(accepted) << display_api_error(accepted.error());
    EXPECT_EQ(accepted->status, 200);
    EXPECT_NE(accepted->body.find("quarn-console"), std::string::npos);
}

// The sim answers with a 5000-byte body but cuts it off at 100 bytes. This must be a Body failure,
// and it shows no hint.
TEST(Transport, TruncatedBodyIsABodyError) {
    Sim sim;
    Fault fault = Fault::status_with(200, std::string(5000, 'x'));
    fault.truncate_at = 100;
    sim.fault("GET", "/api/system", fault);
    auto client = client_for(sim.url(), sim.options().api_key);
    auto result = client.send(HttpMethod::Get, system_path);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().cause()->failure(), TransportFailure::Body);
    EXPECT_EQ(display_api_error(result.error()),
              "HTTP error: request or response body error for url (" + sim.url() + "/api/system)");
}

// Fault answers pass through unchanged: a 503 is a successful exchange with its status, body and
// type. An empty content type means no header at all. Header lookup ignores case.
TEST(Transport, FaultsAnswerWithAnyStatusBodyAndType) {
    Sim sim;
    sim.fault("GET", "/api/system", Fault::status_with(503, "<html>down</html>", "text/html"));
    sim.fault("GET", "/api/x", Fault::status_with(200, "", ""));
    auto client = client_for(sim.url(), sim.options().api_key);
    auto down = client.send(HttpMethod::Get, system_path);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->status, 503);
    EXPECT_EQ(down->body, "<html>down</html>");
    EXPECT_EQ(down->header("Content-Type"), "text/html");
    auto bare = client.send(HttpMethod::Get, "/api/x");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->status, 200);
    EXPECT_FALSE(bare->header("content-type"));
}

// A server on loopback that answers one connection with fixed bytes, whatever was asked.
class CannedAnswer {
  public:
    // Binds a kernel-chosen loopback port and listens before returning, so url() works at once.
    // The thread accepts one client, reads up to the blank line that ends the request head, writes
    // the fixed answer and closes the connection.
    explicit CannedAnswer(std::string answer) : answer_(std::move(answer)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[1024];
            // Only the head is read, and any request body is left unread. A read of 0 or less
            // stops the loop, so a client that hangs up early still gets the answer attempted.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const auto n = ::read(client, buffer, sizeof buffer);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            [[maybe_unused]] const auto written = ::write(client, answer_.data(), answer_.size());
            ::close(client);
        });
    }
    // On Linux, shutdown on the listening socket makes a pending accept fail. The thread then
    // returns, so the join cannot hang when no client ever connected.
    ~CannedAnswer() {
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    std::string answer_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// A 200 whose announced Content-Length differs from the body actually sent, so a test can claim a
// size without transferring it.
Fault announcing(std::string body, std::size_t length) {
    Fault fault = Fault::status_with(200, std::move(body));
    fault.announced_length = length;
    return fault;
}

// Sets the sim's endless flag on a 200, so the answer has no length and only a size limit ends the
// read.
Fault endless(std::string body) {
    Fault fault = Fault::status_with(200, std::move(body));
    fault.endless = true;
    return fault;
}

// Each case builds a fresh sim and client. The client limit caps every request, and a request
// limit can only lower it. failure gives the expected outcome, with none meaning the whole body
// arrives. A body exactly at the limit is accepted, and one byte more is refused. An announced
// length above the limit is refused from the header alone, even when body errors are tolerated. A
// length equal to the limit passes that check, then fails as a Body error when only two bytes
// arrive.
TEST(Transport, AnswersAboveTheLimitAreRefused) {
    constexpr std::size_t small = 64 * 1024;
    struct Case {
        const char* name;
        Fault fault;
        std::size_t client_limit;
        std::optional<std::size_t> request_limit;
        std::optional<TransportFailure> failure;  // none: the whole body arrives
        bool tolerate_body_error = false;
    };
    const Case cases[] = {
        // Refused at the header: the two bytes that follow would otherwise end in a body error.
        {"announced above the real limit",
         announcing("{}", max_body_bytes + 1),
         max_body_bytes,
         {},
         TransportFailure::TooLarge},
        {"announced above the limit, broken bodies tolerated",
         announcing("{}", max_body_bytes + 1),
         max_body_bytes,
         {},
         TransportFailure::TooLarge,
         true},
        {"announced exactly the limit, then cut",
         announcing("{}", max_body_bytes),
         max_body_bytes,
         {},
         TransportFailure::Body},
        {"a body of exactly the limit", Fault::status_with(200, std::string(small, 'x')), small, {}, {}},
        {"a body one byte above the limit",
         Fault::status_with(200, std::string(small + 1, 'x')),
         small,
         {},
         TransportFailure::TooLarge},
        {"an endless body without a length",
         endless(std::string(1000, 'x')),
         small,
         {},
         TransportFailure::TooLarge},
        {"the request's own lower limit", Fault::status_with(200, std::string(1000, 'x')), small, 999,
         TransportFailure::TooLarge},
        {"the request's limit when the body fits it",
         Fault::status_with(200, std::string(999, 'x')),
         small,
         999,
         {}},
        {"a request limit above the client's does not raise it",
         Fault::status_with(200, std::string(small + 1, 'x')), small, 2 * small, TransportFailure::TooLarge},
        {"an endless body against the request's zero limit", endless("x"), small, 0,
         TransportFailure::TooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sim sim;
        sim.fault("GET", "/x", c.fault);
        HttpClientConfig config = direct_config();
        config.body_limit = c.client_limit;
        auto http = HttpClient::build(config);
        ASSERT_TRUE(http);
        // Fields in order: method, URL, headers, optional body, then the cancel flag.
        HttpRequest request{HttpMethod::Get, sim.url() + "/x", {}, std::nullopt, nullptr};
        request.body_limit = c.request_limit;
        request.tolerate_body_error = c.tolerate_body_error;
        auto response = http->send(request);
        if (!c.failure) {
            ASSERT_TRUE(response) << response.error().text();
            // Success is judged by size alone, against the body the fault sent.
            EXPECT_EQ(response->body.size(), c.fault.body.size());
            continue;
        }
        ASSERT_FALSE(response);
        EXPECT_EQ(response.error().failure(), *c.failure);
        if (*c.failure == TransportFailure::TooLarge) {
            // Always named after the client's limit, which a request's share is a part of.
            EXPECT_EQ(response.error(), TransportError::too_large(c.client_limit, sim.url() + "/x"));
        }
    }
}

// An announced 2^40 bytes is refused against the default limit, whose text names 512 MiB, and it
// still classifies as a general error.
TEST(Transport, TooLargeAnswerSaysSo) {
    Sim sim;
    sim.fault("GET", "/api/system", announcing("{}", std::size_t{1} << 40));
    auto client = client_for(sim.url(), sim.options().api_key);
    auto result = client.send(HttpMethod::Get, system_path);
    ASSERT_FALSE(result);
    EXPECT_EQ(display_api_error(result.error()),
              "HTTP error: the controller's answer is too large (over 512 MiB) for url (" + sim.url() +
                  "/api/system)");
    EXPECT_EQ(classify_error(result.error()), ErrorKind::GeneralError);
}

// A Content-Length too large for any integer must still end as TooLarge, not as some other
// failure.
TEST(Transport, ContentLengthBeyondEveryNumberIsTooLarge) {
    CannedAnswer server(
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
        "Content-Length: 99999999999999999999999999\r\n\r\n{}");
    auto http = HttpClient::build(direct_config());
    ASSERT_TRUE(http);
    auto response = http->send({HttpMethod::Get, server.url() + "/x", {}, std::nullopt, nullptr});
    ASSERT_FALSE(response);
    EXPECT_EQ(response.error().failure(), TransportFailure::TooLarge);
}

// A wrong key is not a transport failure: the 401 comes back as an ordinary response.
TEST(Transport, BadKeyIsRefusedBySim) {
    Sim sim;
    auto client = client_for(sim.url(), "wrong");
    auto response = client.send(HttpMethod::Get, system_path);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 401);
}

// A redirect to another port, or to https, is followed but drops the API key and every credential
// header set on the request. The Accept header is still sent. The origin saw exactly one request,
// and it carried the key. accept_invalid is set only for the https round, so the client can reach
// the self-signed target.
TEST(Redirects, AnotherPortOrSchemeNeverGetsTheKey) {
    for (const bool https : {false, true}) {
        SCOPED_TRACE(https ? "to https" : "to another port");
        Sim origin;
        Sim target(https ? https_sim() : SimOptions{});
        origin.fault("GET", "/api/system", Fault::redirect(302, target.url() + "/api/system"));
        // The target answers whatever it gets, so the follow-up is seen in its log.
        target.fault("GET", "/api/system", Fault::status_with(200, R"({"name":"moved"})"));
        auto client = client_for(origin.url(), origin.options().api_key, https);
        HttpRequest request;
        request.url = client.url_for(system_path);
        request.headers = {{"Cookie", "TOKEN=abc"}, {"Authorization", "Bearer x"}, {"X-Csrf-Token", "c"}};
        auto response = client.http_client().send(request);
        ASSERT_TRUE(response) << response.error().text();
        EXPECT_EQ(response->status, 200);
        EXPECT_EQ(response->url, target.url() + "/api/system");
        ASSERT_EQ(origin.requests().size(), 1u);
        EXPECT_EQ(origin.requests()[0].header("x-api-key"), origin.options().api_key);
        ASSERT_EQ(target.requests().size(), 1u);
        const auto followed = target.requests()[0];
        for (const char* header : {"x-api-key", "cookie", "authorization", "x-csrf-token"}) {
            EXPECT_FALSE(followed.header(header)) << header;
        }
        EXPECT_EQ(followed.header("accept"), "*/*");
    }
}

// A 303 within the same origin turns a POST into a GET with no body and no Content-Type. The key
// is kept because scheme, host and port are unchanged.
TEST(Redirects, SameOriginKeepsTheKeyAndSeeOtherBecomesGet) {
    Sim sim;
    sim.fault("POST", "/proxy/network/api/s/default/cmd/old", Fault::redirect(303, "/api/system"));
    auto client = client_for(sim.url(), sim.options().api_key);
    auto response = client.send(HttpMethod::Post, "/proxy/network/api/s/default/cmd/old", R"({"cmd":"x"})");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
    const auto requests = sim.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].path, "/api/system");
    EXPECT_TRUE(requests[1].body.empty());
    EXPECT_FALSE(requests[1].header("content-type"));
    EXPECT_EQ(requests[1].header("x-api-key"), sim.options().api_key);
}

// A 307 repeats both the method and the body at the new path.
TEST(Redirects, TemporaryRedirectRepeatsMethodAndBody) {
    Sim sim;
    sim.fault("PUT", "/a", Fault::redirect(307, "/b"));
    sim.fault("PUT", "/b", Fault::status_with(200, "{}"));
    auto client = client_for(sim.url(), sim.options().api_key);
    auto response = client.send(HttpMethod::Put, "/a", R"({"fixed_ip":"10.1.0.9"})");
    ASSERT_TRUE(response);
    const auto requests = sim.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].method, "PUT");
    EXPECT_EQ(requests[1].body, R"({"fixed_ip":"10.1.0.9"})");
}

// A redirect loop is followed max_redirects times, so the sim sees max_redirects + 1 requests
// before the Redirect failure. A redirect to a file URL also fails, and shows no hint.
TEST(Redirects, LimitAndSchemes) {
    Sim sim;
    sim.fault("GET", "/loop", Fault::redirect(302, "/loop"));
    sim.fault("GET", "/file", Fault::redirect(302, "file:///etc/passwd"));
    auto client = client_for(sim.url(), sim.options().api_key);
    auto loop = client.send(HttpMethod::Get, "/loop");
    ASSERT_FALSE(loop);
    EXPECT_EQ(loop.error().cause()->failure(), TransportFailure::Redirect);
    EXPECT_EQ(sim.requests_to("/loop").size(), static_cast<std::size_t>(max_redirects + 1));
    auto file = client.send(HttpMethod::Get, "/file");
    ASSERT_FALSE(file);
    EXPECT_EQ(display_api_error(file.error()),
              "HTTP error: error following redirect for url (" + sim.url() + "/file)");
}

// Under SameOriginOnly a cross-origin redirect is not followed. The 3xx response itself is
// returned, its target is put in unfollowed_redirect, and the other sim receives nothing.
TEST(Redirects, SameOriginOnlyPolicyReturnsTheRedirect) {
    Sim origin, other;
    origin.fault("POST", "/api/auth/login", Fault::redirect(302, other.url() + "/api/auth/login"));
    HttpClientConfig config = direct_config();
    config.redirects = RedirectPolicy::SameOriginOnly;
    auto http = HttpClient::build(config);
    ASSERT_TRUE(http);
    HttpRequest request{HttpMethod::Post,
                        origin.url() + "/api/auth/login",
                        {{"content-type", "application/json"}},
                        R"({"password":"pw","username":"u"})",
                        nullptr};
    auto response = http->send(request);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 302);
    EXPECT_EQ(response->unfollowed_redirect, other.url() + "/api/auth/login");
    EXPECT_TRUE(other.requests().empty());

    // Within the origin it is followed, and nothing is left unfollowed.
    origin.fault("POST", "/old-login", Fault::redirect(307, "/api/auth/login"));
    // This later fault on the same route takes over from the redirect registered above.
    origin.fault("POST", "/api/auth/login", Fault::status_with(200, "{}"));
    request.url = origin.url() + "/old-login";
    auto followed = http->send(request);
    ASSERT_TRUE(followed);
    EXPECT_EQ(followed->status, 200);
    EXPECT_EQ(followed->unfollowed_redirect, "");
}

TEST(Headers, EmptyValueIsSentAndControlsRefused) {
    // The sim's server drops empty header values, so the wire is read at a proxy.
    Sim sim;
    // The proxy records the raw request head, so the empty key shows up as a bare, lower-cased
    // 'x-api-key:' line.
    test::RecordingProxy proxy;
    HttpClientConfig config = direct_config();
    config.proxy_env->http = proxy.url();
    config.default_headers = {{"X-API-KEY", ""}};
    auto http = HttpClient::build(config);
    ASSERT_TRUE(http);
    auto response = http->send({HttpMethod::Get, sim.url() + "/api/system", {}, std::nullopt, nullptr});
    ASSERT_TRUE(response);
    ASSERT_EQ(proxy.seen().size(), 1u);
    EXPECT_NE(proxy.seen()[0].head.find("\r\nx-api-key:\r\n"), std::string::npos) << proxy.seen()[0].head;
    ASSERT_EQ(sim.requests().size(), 1u);

    // A CR LF inside a header value is refused as a Builder failure before anything is sent, so
    // the sim's log stays at one request.
    auto injected = http->send({HttpMethod::Get,
                                sim.url() + "/api/system",
                                {{"x-csrf-token", "a\r\nX-Evil: 1"}},
                                std::nullopt,
                                nullptr});
    ASSERT_FALSE(injected);
    EXPECT_EQ(injected.error().failure(), TransportFailure::Builder);
    EXPECT_EQ(sim.requests().size(), 1u);
    // A header name that contains a space makes the build itself fail.
    config.default_headers = {{"bad name", "v"}};
    EXPECT_FALSE(HttpClient::build(config));
}

// Setting the flag after 100 ms must end the 10 s wait with the cause 'request cancelled' and
// without the timeout flag. The flag is a shared_ptr, so both threads hold it for as long as they
// need it.
TEST(Transport, CancelAbandonsTheExchange) {
    Sim sim;
    sim.fault("GET", "/api/system", Fault::slow(10s));
    auto http = HttpClient::build(direct_config());
    ASSERT_TRUE(http);
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    std::thread canceller([cancel] {
        std::this_thread::sleep_for(100ms);
        *cancel = true;
    });
    auto result = http->send({HttpMethod::Get, sim.url() + "/api/system", {}, std::nullopt, cancel});
    canceller.join();
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().causes().front(), "request cancelled");
    EXPECT_FALSE(result.error().is_timeout());
}

// Four threads each send ten requests through one ApiClient. All 40 must succeed and reach the
// sim, so send must be callable concurrently.
TEST(Transport, ClientIsSharedAcrossThreads) {
    Sim sim;
    auto client = client_for(sim.url(), sim.options().api_key);
    std::vector<std::thread> threads;
    std::atomic<int> ok{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&client, &ok] {
            for (int i = 0; i < 10; ++i) {
                auto r = client.send(HttpMethod::Get, "/proxy/network/api/s/default/stat/health");
                if (r && r->status == 200) ++ok;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(ok.load(), 40);
    EXPECT_EQ(sim.requests().size(), 40u);
}

}  // namespace
}  // namespace quarn
