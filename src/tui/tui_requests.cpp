#include "tui/tui_requests.hpp"

#include "api/client/error_display.hpp"
#include "api/client/request.hpp"
#include "api/types/client_records.hpp"
#include "api/types/mac.hpp"

namespace quarn::tui {

std::expected<HttpResponse, TransportError> TaskLink::send(HttpMethod method, std::string url,
                                                           std::optional<std::string> body) const {
    HttpRequest request;
    request.method = method;
    request.url = std::move(url);
    if (body) {
        request.headers.push_back({"content-type", "application/json"});
        request.body = std::move(body);
    }
    request.cancel = cancel;
    return http.send(request);
}

ApiError status_error(const HttpResponse& response) {
    switch (response.status) {
        case 401:
        case 403: return api_error::Auth{response.body};
        case 404: return api_error::NotFound{response.body};
        default: return api_error::Api{response.status, response.body};
    }
}

ApiError decode_error(const std::string& url, const std::string& reason) {
    return api_error::Http{TransportError(TransportFailure::Decode, url, {reason})};
}

namespace {

// The transport's own description, without the "HTTP error: " of the display text.
std::string transport_text(const TransportError& error) {
    std::string text = error.text();
    for (const auto& cause : error.causes()) text += ": " + cause;
    return text;
}

}  // namespace

std::expected<void, std::string> tui_post_cmd(const TaskLink& link, std::string_view manager,
                                              const nlohmann::json& body) {
    auto response = link.send(HttpMethod::Post, link.base_url + "/proxy/network/api/s/default/cmd/" + std::string(manager),
                              json_body(body));
    if (!response) return std::unexpected(transport_text(response.error()));
    if (response->status < 200 || response->status > 299) return std::unexpected("API error: " + response->body);
    // A refused command is never reported as done.
    const auto reply = nlohmann::json::parse(response->body, nullptr, false);
    if (auto checked = check_command_reply(reply); !checked) return std::unexpected(display_api_error(checked.error()));
    return {};
}

std::expected<void, std::string> tui_put_user(const TaskLink& link, std::string_view path,
                                              const nlohmann::json& body) {
    auto response =
        link.send(HttpMethod::Put, link.base_url + "/proxy/network/api/s/default" + std::string(path), json_body(body));
    if (!response) return std::unexpected(transport_text(response.error()));
    if (response->status < 200 || response->status > 299) {
        return std::unexpected("API error (" + std::to_string(response->status) + "): " + response->body);
    }
    const auto reply = nlohmann::json::parse(response->body, nullptr, false);
    if (auto checked = check_command_reply(reply); !checked) return std::unexpected(display_api_error(checked.error()));
    return {};
}

std::expected<std::string, std::string> tui_find_client(const TaskLink& link, std::string_view mac) {
    const std::string wanted = normalize_mac(mac);
    auto stations = tui_legacy_get<api::LegacyClient>(link, "/stat/sta");
    if (!stations) return std::unexpected(display_api_error(stations.error()));
    for (const auto& station : *stations) {
        if (station.mac && normalize_mac(*station.mac) == wanted) {
            if (station.id.empty()) break;
            return station.id;
        }
    }
    return std::unexpected("Client " + std::string(mac) + " not found");
}

}  // namespace quarn::tui
