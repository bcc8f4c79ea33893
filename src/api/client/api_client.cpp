/*
 * Builds controller requests and the client itself. url_for joins the stored base URL and an
 * endpoint path. send fills an HttpRequest with that URL, an optional JSON body, a size limit and
 * the shared cancel flag, then maps transport failures through from_http_error. new_api_client
 * checks the API key, builds the HTTP client with the key as a default header, and only then
 * normalises the host. normalize_host produces the base URL that url_for later puts in front of
 * every path.
 */
#include "api/client/api_client.hpp"

#include "api/client/url.hpp"
#include "base/try.hpp"

namespace quarn {

std::string ApiClient::url_for(std::string_view endpoint_path) const {
    std::string url = base_url_;
    url += endpoint_path;
    return url;
}

std::expected<HttpResponse, ApiError> ApiClient::send(HttpMethod method, std::string_view endpoint_path,
                                                      std::optional<std::string> json_body,
                                                      std::optional<std::size_t> body_limit) const {
    HttpRequest request;
    request.method = method;
    request.url = url_for(endpoint_path);
    request.body_limit = body_limit;
    // The content-type header goes out only with a body, so a request without a body carries no
    // such header.
    if (json_body) {
        request.headers.push_back({"content-type", "application/json"});
        request.body = std::move(json_body);
    }
    request.cancel = cancel_;
    QUARN_TRY_MAP_ERROR(auto response, http_.send(request), from_http_error);
    return response;
}

std::expected<std::string, ApiError> normalize_host(std::string_view host) {
    std::string text(host);
    const bool has_scheme = text.find("://") != std::string::npos;
    while (!text.empty() && text.back() == '/') text.pop_back();
    if (!has_scheme) text = "https://" + text;

    // "https://" loses its slashes above; what is left names a scheme and no host.
    if (has_scheme && text.find("://") == std::string::npos) {
        std::string scheme = text.substr(0, text.find(':'));
        for (char& c : scheme) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (scheme.empty())
            return std::unexpected(api_error::Other{"Invalid controller host: relative URL without a base"});
        if (scheme == "http" || scheme == "https") {
            return std::unexpected(api_error::Other{"Invalid controller host: empty host"});
        }
        return std::unexpected(api_error::Other{"Controller host must use http:// or https://"});
    }

    // Any parse failure is reported as Other, with parse_url's own message after the prefix.
    QUARN_TRY_MAP_ERROR(const auto parts, parse_url(text), [](const std::string& error) {
        return api_error::Other{"Invalid controller host: " + error};
    });
    if (parts.scheme != "https" && parts.scheme != "http") {
        return std::unexpected(api_error::Other{"Controller host must use http:// or https://"});
    }
    // Credentials in the host would ride in every URL and error text; the API key is the
    // only credential the client sends.
    if (parts.has_user_info) {
        return std::unexpected(
            api_error::Other{"Invalid controller host: user name or password in the URL is not supported"});
    }
    if (parts.has_query) {
        return std::unexpected(api_error::Other{"Invalid controller host: a query ('?') is not allowed"});
    }
    if (parts.has_fragment) {
        return std::unexpected(api_error::Other{"Invalid controller host: a fragment ('#') is not allowed"});
    }
    // Returns the normalised text itself, not a form rebuilt from the parsed parts, so the user's
    // spelling survives.
    return text;
}

std::expected<ApiClient, ApiError> new_api_client(std::string_view host, std::string_view api_key,
                                                  bool accept_invalid_certs,
                                                  std::chrono::milliseconds timeout,
                                                  std::optional<ProxyEnv> proxy_env) {
    // The key is checked before anything else, so when both key and host are bad, only the key is
    // reported.
    if (!is_valid_header_value(api_key)) {
        return std::unexpected(api_error::Other{"failed to parse header value"});
    }
    HttpClientConfig config;
    config.default_headers.push_back({std::string(api_key_header), std::string(api_key)});
    config.verify_certificates = !accept_invalid_certs;
    config.timeout = timeout;
    config.proxy_env = std::move(proxy_env);
    // A failure to build the transport is kept whole as Http; it does not go through
    // from_http_error.
    QUARN_TRY_MAP_ERROR(auto http, HttpClient::build(std::move(config)),
                        [](TransportError error) { return api_error::Http{std::move(error)}; });

    QUARN_TRY(auto base_url, normalize_host(host));
    return ApiClient(std::move(base_url), std::move(http));
}

}  // namespace quarn
