// HttpClient: the HTTP/1.1 transport over libcurl. One configured client with a pool of
// easy handles (each keeps its own connections); copies share the pool and the settings.
// Redirects are followed here, by hand, so that credentials never leave their origin.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/client/proxy.hpp"
#include "api/client/transport_error.hpp"

namespace quarn {

struct HttpHeader {
    std::string name;  // sent in lower case
    std::string value;
    friend bool operator==(const HttpHeader&, const HttpHeader&) = default;
};
using HttpHeaders = std::vector<HttpHeader>;

enum class HttpMethod { Get, Post, Put, Delete };
std::string_view method_name(HttpMethod method);

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;  // added to the client's default headers (same name: this one wins)
    std::optional<std::string> body;
    // When set and it becomes true, the exchange is abandoned as soon as possible.
    std::shared_ptr<const std::atomic<bool>> cancel;
    // A body that breaks off after the status and headers came still gives the response,
    // with what arrived and the failure in body_error.
    bool tolerate_body_error = false;
    // At most this many body bytes for this exchange (what a paged list has left of its
    // share); the client's own limit applies when unset or smaller.
    std::optional<std::size_t> body_limit{};
};

struct HttpResponse {
    std::uint16_t status = 0;
    std::string url;      // the URL that gave this answer (after redirects)
    HttpHeaders headers;  // names in lower case, in arrival order
    std::string body;
    std::optional<TransportError> body_error;  // only with tolerate_body_error
    // Where a redirect to another origin pointed that RedirectPolicy::SameOriginOnly did not
    // follow (resolved to an absolute URL); empty otherwise.
    std::string unfollowed_redirect;

    // The first value of a header, by case-insensitive name.
    std::optional<std::string_view> header(std::string_view name) const;
    std::vector<std::string_view> header_values(std::string_view name) const;
};

enum class RedirectPolicy {
    Follow,          // up to 10; credentials dropped when scheme, host or port change
    SameOriginOnly,  // a redirect to another origin is not followed: its answer is returned
};

inline constexpr int max_redirects = 10;
// The most one answer may hold, and all pages of one paged list together.
inline constexpr std::size_t max_body_bytes = 512u * 1024u * 1024u;

struct HttpClientConfig {
    HttpHeaders default_headers;
    bool verify_certificates = true;
    // The whole exchange, redirects included, from connecting until the body is read.
    std::chrono::milliseconds timeout{30'000};
    RedirectPolicy redirects = RedirectPolicy::Follow;
    // Proxy settings; when empty the process environment is read once, at build.
    std::optional<ProxyEnv> proxy_env;
    // A body above this many bytes, or a Content-Length announcing one, fails the exchange
    // as too large. Tests lower it so that they need not move the real amount.
    std::size_t body_limit = max_body_bytes;
};

class HttpClient {
  public:
    // Fails with a builder error when a default header is not sendable or libcurl cannot
    // be set up.
    static std::expected<HttpClient, TransportError> build(HttpClientConfig config);

    std::expected<HttpResponse, TransportError> send(const HttpRequest& request) const;

    const HttpClientConfig& config() const;

    struct State;

  private:
    explicit HttpClient(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

// A header name must be an HTTP token; a value may hold tab and any byte but the other
// controls (so CR and LF can never split a header).
bool is_valid_header_name(std::string_view name);
bool is_valid_header_value(std::string_view value);

// Headers that identify the caller, dropped when a redirect changes the origin.
bool is_credential_header(std::string_view name);

}  // namespace quarn
