// The controller's recent events: the legacy event log, and the alarm list that controllers
// without the log still serve.
#pragma once

#include <cstddef>
#include <expected>
#include <vector>

#include "api/client/request.hpp"
#include "api/types/system_records.hpp"

namespace quarn {

// "/stat/event?_limit={count}": at most `count` events, in the controller's order.
std::expected<std::vector<api::Event>, ApiError> event_log(const ApiClient& client, std::size_t count);

// "/rest/alarm": every alarm, in the controller's order.
std::expected<std::vector<api::Event>, ApiError> alarms(const ApiClient& client);

// Unsupported (Removed) naming the event log's endpoint for `count`: neither the log nor the
// alarm list is served.
ApiError event_log_removed(std::size_t count);

}  // namespace quarn
