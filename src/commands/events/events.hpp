// The `events` command group: `events list`, the controller's recent events from the event
// log, or from the alarm list on controllers that no longer serve the log.
#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "api/client/api_client.hpp"
#include "api/types/system_records.hpp"
#include "cli/command_row.hpp"
#include "commands/shared/command_outcome.hpp"
#include "output/fields.hpp"
#include "output/output_context.hpp"

namespace quarn::commands {

struct EventsListOptions {
    std::size_t limit = 10;
    std::size_t offset = 0;
    std::optional<std::string> fields;
};

// The rows of the `events` group and its command.
cli::Table events_rows();

// At most `count` events: the event log in the controller's order; when that is NotFound,
// the alarm list newest first and cut to `count`; when the alarm list is not found either,
// Unsupported (Removed) naming the event log's endpoint.
std::expected<std::vector<api::Event>, ApiError> fetch_events(const ApiClient& api, std::size_t count);

// The page at --offset of at most --limit events, as a list envelope or a table, then
// "\n{} events" with the page's size in both modes. The controller is asked for
// offset + limit events, so the offset pages past the first limit of them.
BodyResult events_list(const EventsListOptions& args, const ApiClient& api, const OutputContext& output,
                       const std::optional<FieldSelection>& fields);

}  // namespace quarn::commands
