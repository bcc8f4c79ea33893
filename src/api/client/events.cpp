/*
 * Reads the controller's recent events through legacy_get, either from the limited event log or
 * from the alarm list. event_log_removed builds the Unsupported error for when neither is served,
 * naming the log endpoint with the legacy prefix.
 */
#include "api/client/events.hpp"

#include <string>

namespace quarn {

namespace {

std::string event_log_path(std::size_t count) { return "/stat/event?_limit=" + std::to_string(count); }

}  // namespace

std::expected<std::vector<api::Event>, ApiError> event_log(const ApiClient& client, std::size_t count) {
    return legacy_get<api::Event>(client, event_log_path(count));
}

std::expected<std::vector<api::Event>, ApiError> alarms(const ApiClient& client) {
    return legacy_get<api::Event>(client, "/rest/alarm");
}

ApiError event_log_removed(std::size_t count) {
    return api_error::Unsupported{std::string(legacy_api_prefix) + event_log_path(count), Removed{}};
}

}  // namespace quarn
