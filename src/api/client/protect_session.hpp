// ProtectSession: a login session of the Protect application's direct API (the TOKEN
// cookie and the CSRF header), opened with a user name and password for full camera data.
#pragma once

#include <chrono>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "api/client/api_client.hpp"
#include "api/client/request.hpp"
#include "base/try.hpp"

namespace quarn {

struct ProtectSession {
    std::string base_url;
    std::string token;                      // the TOKEN cookie's value; may be empty
    std::optional<std::string> csrf_token;  // the login answer's x-csrf-token, when usable
    HttpClient http_client;                 // its own client: no API key, never leaves the origin

    // A request to base_url + "/proxy/protect/api" + path with the session's cookie and
    // CSRF header; the status is checked.
    std::expected<HttpResponse, ApiError> send(HttpMethod method, std::string_view path) const;

    // GET of a direct API path, decoded as T (decode failures name "/proxy/protect/api" + path).
    template <class T>
    std::expected<T, ApiError> get(std::string_view path) const {
        QUARN_TRY(const auto& response, send(HttpMethod::Get, path));
        return decode_response<T>(response, std::string(protect_api_prefix) + std::string(path));
    }
};

// A user name or password that was not given: the line to print (exit code 2).
struct MissingCredential {
    std::string message;
};
using ProtectLoginError = std::variant<MissingCredential, ApiError>;

// The login: a missing credential, or any failure as an ApiError. Nothing is printed.
std::expected<ProtectSession, ProtectLoginError> open_protect_session(
    std::string_view host, const std::optional<std::string>& username,
    const std::optional<std::string>& password, bool accept_invalid_certs,
    std::chrono::milliseconds timeout = default_request_timeout,
    std::optional<ProxyEnv> proxy_env = std::nullopt);

// The session token of the login answer's set-cookie values, as the login reads it.
std::optional<std::string> token_from_cookies(const std::vector<std::string_view>& set_cookie_values);

}  // namespace quarn
