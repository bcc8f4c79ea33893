#include "api/client/protect_session.hpp"

#include <nlohmann/json.hpp>

#include "api/client/error_display.hpp"
#include "api/client/url.hpp"
#include "base/try.hpp"

namespace quarn {

namespace {

// Tab and visible ASCII only: a value with CR, LF or other bytes is never put in a header.
bool is_visible_ascii(std::string_view value) {
    for (unsigned char c : value) {
        if (c != '\t' && (c < 0x20 || c > 0x7E)) return false;
    }
    return true;
}

// The answer to a login that the controller sent elsewhere. Only the other origin is named:
// the target's user info, path and query stay out of the message.
std::string redirect_refusal(std::string_view target) {
    std::string where;
    if (auto parts = parse_url(target)) where = " (" + origin_text(*parts) + ")";
    return "the controller redirected the login to another host" + where + ", which was not followed";
}

}  // namespace

std::optional<std::string> token_from_cookies(const std::vector<std::string_view>& set_cookie_values) {
    for (std::string_view value : set_cookie_values) {
        if (!is_visible_ascii(value) || !value.starts_with("TOKEN=")) continue;
        const std::string_view pair = value.substr(0, value.find(';'));
        return std::string(pair.substr(6));
    }
    return std::nullopt;
}

std::expected<HttpResponse, ApiError> ProtectSession::send(HttpMethod method, std::string_view path) const {
    HttpRequest request;
    request.method = method;
    request.url = base_url + std::string(protect_api_prefix) + std::string(path);
    request.headers.push_back({"cookie", "TOKEN=" + token});
    if (csrf_token) request.headers.push_back({"x-csrf-token", *csrf_token});
    QUARN_TRY_MAP_ERROR(auto response, http_client.send(request), from_http_error);
    return check_status(std::move(response));
}

std::expected<ProtectSession, ProtectLoginError> open_protect_session(
    std::string_view host, const std::optional<std::string>& username,
    const std::optional<std::string>& password, bool accept_invalid_certs, std::chrono::milliseconds timeout,
    std::optional<ProxyEnv> proxy_env) {
    if (!username) {
        return std::unexpected(MissingCredential{
            "Error: --full requires --username (or QUARN_USERNAME env var, or username in config)"});
    }
    if (!password) {
        return std::unexpected(MissingCredential{
            "Error: --full requires --password (or QUARN_PASSWORD env var, or password in config)"});
    }
    QUARN_TRY(auto base_url, normalize_host(host));

    HttpClientConfig config;
    config.verify_certificates = !accept_invalid_certs;
    config.timeout = timeout;
    // The credentials and the session never follow a redirect to another origin.
    config.redirects = RedirectPolicy::SameOriginOnly;
    config.proxy_env = std::move(proxy_env);
    QUARN_TRY_MAP_ERROR(auto http, HttpClient::build(std::move(config)),
                        [](TransportError error) { return ApiError(api_error::Http{std::move(error)}); });

    HttpRequest login;
    login.method = HttpMethod::Post;
    login.url = base_url + std::string(login_path);
    login.headers.push_back({"content-type", "application/json"});
    login.body = json_body(nlohmann::json{{"username", *username}, {"password", *password}});
    login.tolerate_body_error = true;  // the body is not needed; a broken one does not matter
    QUARN_TRY_MAP_ERROR(auto response, http.send(login), from_http_error);
    if (!response.unfollowed_redirect.empty()) {
        return std::unexpected(
            ApiError(api_error::Api{response.status, redirect_refusal(response.unfollowed_redirect)}));
    }
    if (response.body_error && (response.status < 200 || response.status > 299)) {
        response.body.clear();  // an unreadable error body gives the empty text
    }
    QUARN_TRY(const auto& accepted, check_status(std::move(response)));

    auto token = token_from_cookies(accepted.header_values("set-cookie"));
    if (!token)
        return std::unexpected(ApiError(api_error::Auth{"Login succeeded but no TOKEN cookie returned"}));
    std::optional<std::string> csrf;
    if (auto value = accepted.header("x-csrf-token"); value && is_visible_ascii(*value))
        csrf = std::string(*value);
    return ProtectSession{std::move(base_url), std::move(*token), std::move(csrf), std::move(http)};
}

}  // namespace quarn
