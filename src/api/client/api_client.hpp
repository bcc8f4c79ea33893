// ApiClient: the one object through which the program talks to the controller: the
// normalised base URL, the HTTP client with the X-API-KEY header, and the cached site id.
#pragma once

#include <atomic>
#include <chrono>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "api/client/api_error.hpp"
#include "api/client/http_client.hpp"

namespace quarn {

// Path prefixes of the controller's API families, appended to the base URL.
inline constexpr std::string_view legacy_api_prefix = "/proxy/network/api/s/default";
inline constexpr std::string_view integration_api_prefix = "/proxy/network/integration/v1";
inline constexpr std::string_view protect_integration_prefix = "/proxy/protect/integration/v1";
inline constexpr std::string_view protect_api_prefix = "/proxy/protect/api";
inline constexpr std::string_view system_path = "/api/system";
inline constexpr std::string_view login_path = "/api/auth/login";

inline constexpr std::string_view api_key_header = "x-api-key";
inline constexpr std::chrono::milliseconds default_request_timeout{30'000};

// How an answer whose body does not decode as the expected record is reported.
enum class DecodeFailures {
    // Other("Failed to decode the response from {endpoint}: ...") when the content type names
    // JSON, else Unsupported(endpoint, NotJson(media type)).
    ByContentType,
    // The transport's decode failure (Http) for the request's URL, whatever the content type:
    // the dashboard's reading.
    AsTransport,
};
class ApiClient {
  public:
    ApiClient(std::string base_url, HttpClient http)
        : base_url_(std::move(base_url)), http_(std::move(http)) {}

    // Scheme and host as the user typed them (http or https in any case), no trailing '/'.
    const std::string& base_url() const { return base_url_; }
    // Shared: copies use the same connection pool and settings.
    const HttpClient& http_client() const { return http_; }

    // The base URL followed directly by an endpoint path (which begins with '/').
    std::string url_for(std::string_view endpoint_path) const;

    // Sends one request to an endpoint path; a transport failure becomes an ApiError
    // through from_http_error. The status is not judged here (see check_status).
    // `body_limit` lowers the client's limit on the answer's size for this request.
    std::expected<HttpResponse, ApiError> send(HttpMethod method, std::string_view endpoint_path,
                                               std::optional<std::string> json_body = std::nullopt,
                                               std::optional<std::size_t> body_limit = std::nullopt) const;

    // Empty until the first site lookup; written only by the task that owns the client.
    std::optional<std::string> cached_site_id;

    // Every request sent after this is abandoned as soon as the flag becomes true. A copy
    // keeps the flag, so each task can own a copy that one flag cancels.
    void set_cancel_flag(std::shared_ptr<const std::atomic<bool>> cancel) { cancel_ = std::move(cancel); }

    DecodeFailures decode_failures() const { return decode_failures_; }
    void set_decode_failures(DecodeFailures form) { decode_failures_ = form; }

  private:
    std::string base_url_;
    HttpClient http_;
    std::shared_ptr<const std::atomic<bool>> cancel_;
    DecodeFailures decode_failures_ = DecodeFailures::ByContentType;
};

// Builds the client: the API key is checked first (a control character other than tab
// fails with "failed to parse header value"), then the host is normalised.
// `proxy_env` overrides the process environment (tests).
std::expected<ApiClient, ApiError> new_api_client(std::string_view host, std::string_view api_key,
                                                  bool accept_invalid_certs,
                                                  std::chrono::milliseconds timeout = default_request_timeout,
                                                  std::optional<ProxyEnv> proxy_env = std::nullopt);

// The base URL of a host text: trailing '/' stripped and "https://" put in front when no
// scheme is given; the user's letter case, port and path are kept. A host with user
// info, a query or a fragment is refused.
std::expected<std::string, ApiError> normalize_host(std::string_view host);

}  // namespace quarn
