#include "api/client/protect_session.hpp"

#include "api/client/error_display.hpp"
#include "output/error_envelope.hpp"
#include "output/streams.hpp"

namespace quarn {

namespace {

// Tab and visible ASCII only: a value with CR, LF or other bytes is never put in a header.
bool is_visible_ascii(std::string_view value) {
    for (unsigned char c : value) {
        if (c != '\t' && (c < 0x20 || c > 0x7E)) return false;
    }
    return true;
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
    auto response = http_client.send(request);
    if (!response) return std::unexpected(from_http_error(std::move(response.error())));
    return check_status(std::move(*response));
}

std::expected<ProtectSession, ProtectLoginError> open_protect_session(
    std::string_view host, const std::optional<std::string>& username, const std::optional<std::string>& password,
    bool accept_invalid_certs, std::chrono::milliseconds timeout, std::optional<ProxyEnv> proxy_env) {
    if (!username) {
        return std::unexpected(MissingCredential{
            "Error: --full requires --username (or QUARN_USERNAME env var, or username in config)"});
    }
    if (!password) {
        return std::unexpected(MissingCredential{
            "Error: --full requires --password (or QUARN_PASSWORD env var, or password in config)"});
    }
    auto base_url = normalize_host(host);
    if (!base_url) return std::unexpected(std::move(base_url.error()));

    HttpClientConfig config;
    config.verify_certificates = !accept_invalid_certs;
    config.timeout = timeout;
    // The credentials and the session never follow a redirect to another origin.
    config.redirects = RedirectPolicy::SameOriginOnly;
    config.proxy_env = std::move(proxy_env);
    auto http = HttpClient::build(std::move(config));
    if (!http) return std::unexpected(ApiError(api_error::Http{std::move(http.error())}));

    HttpRequest login;
    login.method = HttpMethod::Post;
    login.url = *base_url + std::string(login_path);
    login.headers.push_back({"content-type", "application/json"});
    login.body = json_body(nlohmann::json{{"username", *username}, {"password", *password}});
    login.tolerate_body_error = true;  // the body is not needed; a broken one does not matter
    auto response = http->send(login);
    if (!response) return std::unexpected(from_http_error(std::move(response.error())));
    if (response->body_error && (response->status < 200 || response->status > 299)) {
        response->body.clear();  // an unreadable error body gives the empty text
    }
    auto accepted = check_status(std::move(*response));
    if (!accepted) return std::unexpected(std::move(accepted.error()));

    auto token = token_from_cookies(accepted->header_values("set-cookie"));
    if (!token) return std::unexpected(ApiError(api_error::Auth{"Login succeeded but no TOKEN cookie returned"}));
    std::optional<std::string> csrf;
    if (auto value = accepted->header("x-csrf-token"); value && is_visible_ascii(*value)) csrf = std::string(*value);
    return ProtectSession{std::move(*base_url), std::move(*token), std::move(csrf), std::move(*http)};
}

std::expected<ProtectSession, ExitRequest> protect_login(std::string_view host,
                                                         const std::optional<std::string>& username,
                                                         const std::optional<std::string>& password,
                                                         bool accept_invalid_certs) {
    auto session = open_protect_session(host, username, password, accept_invalid_certs);
    if (session) return std::move(*session);
    if (const auto* missing = std::get_if<MissingCredential>(&session.error())) {
        write_stderr(missing->message + "\n");
        return std::unexpected(ExitRequest{2});
    }
    const ApiError& error = std::get<ApiError>(session.error());
    const ErrorKind kind = classify_error(error);
    print_error_envelope(kind, "Protect login failed: " + display_api_error(error));
    return std::unexpected(ExitRequest{exit_code(kind)});
}

}  // namespace quarn
