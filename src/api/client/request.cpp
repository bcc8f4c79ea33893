#include "api/client/request.hpp"

namespace quarn {

std::expected<HttpResponse, ApiError> fetch_checked(const ApiClient& client, HttpMethod method,
                                                    std::string_view endpoint, std::optional<std::string> json_body) {
    auto response = client.send(method, endpoint, std::move(json_body));
    if (!response) return std::unexpected(std::move(response.error()));
    return check_status(std::move(*response));
}

std::expected<void, ApiError> check_command_reply(const nlohmann::json& reply) {
    if (!reply.is_object()) return {};
    const auto meta = reply.find("meta");
    if (meta == reply.end() || !meta->is_object()) return {};
    const auto rc = meta->find("rc");
    if (rc == meta->end()) return {};
    if (rc->is_string() && rc->get_ref<const std::string&>() == "ok") return {};
    const auto msg = meta->find("msg");
    std::string message = msg != meta->end() && msg->is_string() ? msg->get<std::string>() : "unknown error";
    return std::unexpected(api_error::Api{200, std::move(message)});
}

std::string json_body(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace quarn
