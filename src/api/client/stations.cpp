/*
 * Wraps the legacy API's station list and user-record endpoints. Each call builds its endpoint
 * from the legacy prefix, sends it through the shared request helpers, and hands the reply to the
 * matching checker. The station list tries a direct reader first and falls back to the generic
 * decoder.
 */
#include "api/client/stations.hpp"

#include <nlohmann/json.hpp>

#include "api/client/url.hpp"
#include "api/types/json_reader.hpp"
#include "base/try.hpp"

namespace quarn {

namespace {

std::string user_endpoint(std::string_view id) {
    // The id is percent-encoded, so any id stays one segment under /rest/user/.
    return std::string(legacy_api_prefix) + "/rest/user/" + encode_path_segment(id);
}

}  // namespace

std::expected<std::vector<api::LegacyClient>, ApiError> list_stations(const ApiClient& client,
                                                                      std::size_t expected) {
    const std::string endpoint = std::string(legacy_api_prefix) + "/stat/sta";
    QUARN_TRY(const auto& response, fetch_checked(client, HttpMethod::Get, endpoint));
    api::LegacyResponse<api::LegacyClient> envelope;
    // Reserved before reading, so an `expected` of 0 reserves nothing.
    envelope.data.reserve(expected);
    api::JsonReader reader(response.body);
    // The reader must both accept the record and reach the end of the body; trailing content
    // counts as failure.
    if (!api::read_record(reader, envelope) || !reader.finish()) {
        // Decoded again the plain way, so the failure reads exactly as for any other list.
        QUARN_TRY(envelope, decode_for<api::LegacyResponse<api::LegacyClient>>(client, response, endpoint));
    }
    return legacy_data(std::move(envelope));
}

std::expected<api::ListedStations, ApiError> list_listed_stations(const ApiClient& client) {
    return legacy_get_compact<api::ListedStations, api::LegacyClient>(client, "/stat/sta");
}

std::expected<void, ApiError> update_or_create_user(const ApiClient& client, std::string_view id,
                                                    const nlohmann::json& body) {
    auto send = [&](HttpMethod method, const std::string& endpoint) -> std::expected<void, ApiError> {
        QUARN_TRY(const auto& reply, fetch<nlohmann::json>(client, method, endpoint, json_body(body)));
        return check_command_reply(reply);
    };
    // Only a NotFound failure of the PUT leads to the POST; success and every other failure are
    // returned from the PUT as they are.
    auto put = send(HttpMethod::Put, user_endpoint(id));
    if (!put && put.error().is<api_error::NotFound>())
        return send(HttpMethod::Post, std::string(legacy_api_prefix) + "/rest/user");
    return put;
}

std::expected<void, FailedRequest> put_user_lenient(const ApiClient& client, std::string_view id,
                                                    const nlohmann::json& body) {
    QUARN_TRY(const auto& reply,
              fetch_keeping_status(client, HttpMethod::Put, user_endpoint(id), json_body(body)));
    // Only the reply body is judged here; a non-2xx status has already ended the call above.
    return check_lenient_reply(reply.body);
}

}  // namespace quarn
