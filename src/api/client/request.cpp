/*
 * Non-template request steps: sending with a status check, turning failures into FailedRequest
 * with the status of the failing answer, checking a command reply's meta envelope, and rendering
 * request bodies. check_lenient_reply reuses check_command_reply on a non-throwing parse, so text
 * that is not JSON passes.
 */
#include "api/client/request.hpp"

#include <nlohmann/json.hpp>

#include "base/try.hpp"

namespace quarn {

std::expected<HttpResponse, ApiError> fetch_checked(const ApiClient& client, HttpMethod method,
                                                    std::string_view endpoint,
                                                    std::optional<std::string> json_body,
                                                    std::optional<std::size_t> body_limit) {
    QUARN_TRY(auto response, client.send(method, endpoint, std::move(json_body), body_limit));
    return check_status(std::move(response));
}

ApiError transport_decode_error(std::string url, std::string reason) {
    return api_error::Http{TransportError(TransportFailure::Decode, std::move(url), {std::move(reason)})};
}

std::expected<HttpResponse, FailedRequest> fetch_keeping_status(const ApiClient& client, HttpMethod method,
                                                                std::string_view endpoint,
                                                                std::optional<std::string> json_body) {
    QUARN_TRY_MAP_ERROR(auto response, client.send(method, endpoint, std::move(json_body)),
                        [](ApiError error) {
                            return FailedRequest{std::move(error), std::nullopt};
                        });
    // Copied before the response is moved into check_status, so a non-2xx failure still carries
    // it; a send failure had no answer and so gets no status.
    const std::uint16_t status = response.status;
    QUARN_TRY_MAP_ERROR(auto checked, check_status(std::move(response)), [status](ApiError error) {
        return FailedRequest{std::move(error), status};
    });
    return checked;
}

std::expected<void, ApiError> check_command_reply(const nlohmann::json& reply) {
    // Anything that is not an object carrying meta.rc passes, arrays included; an rc that is not
    // the string "ok", such as a number, refuses.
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

std::expected<void, FailedRequest> check_lenient_reply(std::string_view body) {
    // With exceptions off, bad JSON yields a discarded value, which is not an object and so
    // passes.
    const auto reply = nlohmann::json::parse(body, nullptr, false);
    QUARN_TRY_VOID_MAP_ERROR(check_command_reply(reply), [](ApiError error) {
        return FailedRequest{std::move(error), std::nullopt};
    });
    return {};
}

std::string json_body(const nlohmann::json& value) {
    // An indent of -1 gives the compact form with no newlines.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace quarn
