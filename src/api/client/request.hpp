// The request steps every API call follows: send, check the status, decode the body into
// the expected record (content-type rule for undecodable answers), and for the legacy API
// the envelope check. Generic over the record type.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "api/client/api_client.hpp"
#include "api/client/response.hpp"
#include "api/types/envelopes.hpp"
#include "api/types/record.hpp"
#include "base/try.hpp"

namespace quarn {

// Decodes a response that passed check_status as one T. A body that does not decode is
// Other("Failed to decode the response from {endpoint}: {reader's fault}") when the
// content type names JSON, else Unsupported(endpoint, NotJson(media type)).
template <class T>
std::expected<T, ApiError> decode_response(const HttpResponse& response, std::string_view endpoint) {
    auto value = api::read_document<T>(response.body);
    if (value) return std::move(*value);
    const std::string content_type = content_type_of(response);
    if (is_json_content_type(content_type)) {
        return std::unexpected(api_error::Other{"Failed to decode the response from " +
                                                std::string(endpoint) + ": " + value.error().to_string()});
    }
    return std::unexpected(api_error::Unsupported{std::string(endpoint), NotJson{media_type(content_type)}});
}

// The transport's decode failure (Http) of a body that did not decode, for the request's URL.
ApiError transport_decode_error(std::string url, std::string reason);

// Decodes as T in the client's form of decode failures (see DecodeFailures).
template <class T>
std::expected<T, ApiError> decode_for(const ApiClient& client, const HttpResponse& response,
                                      std::string_view endpoint) {
    if (client.decode_failures() == DecodeFailures::ByContentType)
        return decode_response<T>(response, endpoint);
    QUARN_TRY_MAP_ERROR(auto value, api::read_document<T>(response.body), [&](const auto& error) {
        return transport_decode_error(client.url_for(endpoint), error.to_string());
    });
    return value;
}

// Sends one request and checks its status; the body is not decoded. `body_limit` as for
// ApiClient::send.
std::expected<HttpResponse, ApiError> fetch_checked(const ApiClient& client, HttpMethod method,
                                                    std::string_view endpoint,
                                                    std::optional<std::string> json_body = std::nullopt,
                                                    std::optional<std::size_t> body_limit = std::nullopt);

// A failed request with the status of the answer that failed it: none when no answer came,
// or when a 2xx answer was refused.
struct FailedRequest {
    ApiError error;
    std::optional<std::uint16_t> status;
    friend bool operator==(const FailedRequest&, const FailedRequest&) = default;
};

// fetch_checked for callers that word a failed status themselves.
std::expected<HttpResponse, FailedRequest> fetch_keeping_status(
    const ApiClient& client, HttpMethod method, std::string_view endpoint,
    std::optional<std::string> json_body = std::nullopt);

// Sends, checks the status and decodes the answer as T.
template <class T>
std::expected<T, ApiError> fetch(const ApiClient& client, HttpMethod method, std::string_view endpoint,
                                 std::optional<std::string> json_body = std::nullopt) {
    QUARN_TRY(const auto& response, fetch_checked(client, method, endpoint, std::move(json_body)));
    return decode_for<T>(client, response, endpoint);
}

// The data of a legacy envelope whose meta.rc is exactly "ok"; otherwise Api(200, msg or
// "unknown error").
template <class T>
std::expected<std::vector<T>, ApiError> legacy_data(api::LegacyResponse<T> envelope) {
    if (!envelope.meta.ok()) {
        return std::unexpected(api_error::Api{200, envelope.meta.msg.value_or("unknown error")});
    }
    return std::move(envelope.data);
}

// GET of the legacy API path (below "/proxy/network/api/s/default", query included).
template <class T>
std::expected<std::vector<T>, ApiError> legacy_get(const ApiClient& client, std::string_view path) {
    const std::string endpoint = std::string(legacy_api_prefix) + std::string(path);
    QUARN_TRY(auto envelope, fetch<api::LegacyResponse<T>>(client, HttpMethod::Get, endpoint));
    return legacy_data(std::move(envelope));
}

// GET of a legacy list read straight into its compact form `List`, which keeps a part of each
// `Full` record (`reserve_for_body(bytes)`, `add(const Full&)`). A body that does not read so is decoded
// again as LegacyResponse<Full>, so its failure reads exactly as for any other list.
template <class List, class Full>
std::expected<List, ApiError> legacy_get_compact(const ApiClient& client, std::string_view path) {
    const std::string endpoint = std::string(legacy_api_prefix) + std::string(path);
    QUARN_TRY(const auto& response, fetch_checked(client, HttpMethod::Get, endpoint));
    api::CompactLegacyResponse<List> envelope;
    // Untouched room costs no memory.
    envelope.data.reserve_for_body(response.body.size());
    api::JsonReader reader(response.body);
    if (!api::read_record(reader, envelope) || !reader.finish()) {
        QUARN_TRY(auto decoded, decode_for<api::LegacyResponse<Full>>(client, response, endpoint));
        envelope = api::CompactLegacyResponse<List>{};
        envelope.meta = std::move(decoded.meta);
        for (const auto& item : decoded.data) envelope.data.add(item);
    }
    if (!envelope.meta.ok()) {
        return std::unexpected(api_error::Api{200, envelope.meta.msg.value_or("unknown error")});
    }
    return std::move(envelope.data);
}

// A 2xx answer to a command that is a JSON object holding meta.rc other than "ok" is a
// refusal: Api(200, meta.msg or "unknown error"). Anything else passes.
std::expected<void, ApiError> check_command_reply(const nlohmann::json& reply);

// The same for callers that word failures themselves: a body that is not JSON passes, and a
// refusal carries no status.
std::expected<void, FailedRequest> check_lenient_reply(std::string_view body);

// Compact JSON text of a request body (keys sorted, invalid UTF-8 replaced).
std::string json_body(const nlohmann::json& value);

}  // namespace quarn
