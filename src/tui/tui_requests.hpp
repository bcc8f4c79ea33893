// The dashboard's own requests, made by its background tasks on the shared HTTP client: a
// legacy list read, a command to a manager, an update of a client's settings, and the lookup
// of a client's record id. Every request can be abandoned through the dashboard's cancel flag.
#pragma once

#include <atomic>
#include <expected>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "api/client/api_error.hpp"
#include "api/client/http_client.hpp"
#include "api/types/envelopes.hpp"
#include "api/types/record.hpp"

namespace quarn::tui {

// What a task needs to reach the controller: its own copy of the base URL, the shared client
// (default headers, time-out, certificate setting, connection pool) and the cancel flag.
struct TaskLink {
    std::string base_url;
    HttpClient http;
    std::shared_ptr<const std::atomic<bool>> cancel;

    std::expected<HttpResponse, TransportError> send(HttpMethod method, std::string url,
                                                     std::optional<std::string> body = std::nullopt) const;
};

// The status of a non-2xx answer mapped to an error: 401 and 403 Auth, 404 NotFound, any
// other Api with the status; each with the body text.
ApiError status_error(const HttpResponse& response);

// A reply body that does not decode is the transport's decode failure (Http).
ApiError decode_error(const std::string& url, const std::string& reason);

// GET of a legacy list ("{base}/proxy/network/api/s/default{path}"); meta.rc must be "ok".
template <class T>
std::expected<std::vector<T>, ApiError> tui_legacy_get(const TaskLink& link, std::string_view path) {
    const std::string url = link.base_url + "/proxy/network/api/s/default" + std::string(path);
    auto response = link.send(HttpMethod::Get, url);
    if (!response) return std::unexpected(from_http_error(std::move(response.error())));
    if (response->status < 200 || response->status > 299) return std::unexpected(status_error(*response));
    auto envelope = api::read_document<api::LegacyResponse<T>>(response->body);
    if (!envelope) return std::unexpected(decode_error(url, envelope.error().to_string()));
    if (envelope->meta.rc != "ok") {
        return std::unexpected(api_error::Api{200, envelope->meta.msg.value_or("unknown error")});
    }
    return std::move(envelope->data);
}

// POST of a command to "/cmd/{manager}". A 2xx answer whose meta.rc is present and not "ok"
// is a refusal: "API error: {msg}". Errors are texts.
std::expected<void, std::string> tui_post_cmd(const TaskLink& link, std::string_view manager,
                                              const nlohmann::json& body);

// PUT of a client's settings; a non-2xx answer is "API error ({status}): {body}".
std::expected<void, std::string> tui_put_user(const TaskLink& link, std::string_view path,
                                              const nlohmann::json& body);

// The record id of the client with this MAC, or "Client {mac} not found".
std::expected<std::string, std::string> tui_find_client(const TaskLink& link, std::string_view mac);

}  // namespace quarn::tui
