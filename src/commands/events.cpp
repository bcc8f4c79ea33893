/*
 * Lists controller events. fetch_events asks the event log for count events. Only when the log
 * answers NotFound does it read the alarm list, sort it newest first and cut it to count. If the
 * alarm list is not found either, it returns an Unsupported error naming the event log's endpoint.
 * events_list fetches offset+limit events, slices out the requested page, prints it as an envelope
 * or a table, and then reports the page size.
 */
#include "commands/events.hpp"

#include <limits>

#include "api/client/request.hpp"
#include "commands/events_output.hpp"
#include "output/print.hpp"

namespace quarn::commands {

namespace {

// Clamps instead of wrapping. For example, offset SIZE_MAX-1 with limit 5 gives SIZE_MAX rather
// than 3, which would fetch too few events.
std::size_t saturating_sum(std::size_t a, std::size_t b) {
    return a > std::numeric_limits<std::size_t>::max() - b ? std::numeric_limits<std::size_t>::max() : a + b;
}

}  // namespace

std::expected<std::vector<api::Event>, ApiError> fetch_events(const ApiClient& api, std::size_t count) {
    const std::string event_log = "/stat/event?_limit=" + std::to_string(count);
    auto events = legacy_get<api::Event>(api, event_log);
    if (events) return events;
    // Any error other than NotFound is returned unchanged, without trying the alarm list.
    if (!events.error().is<api_error::NotFound>()) return events;

    auto alarms = legacy_get<api::Event>(api, "/rest/alarm");
    if (!alarms) {
        if (is_not_found(alarms.error())) {
            return std::unexpected(ApiError(api_error::Unsupported{std::string(legacy_api_prefix) + event_log, Removed{}}));
        }
        return alarms;
    }
    sort_events_newest_first(*alarms);
    // The alarm request carries no limit, so the cut happens here, after sorting, which keeps the
    // newest count alarms.
    if (alarms->size() > count) alarms->resize(count);
    return alarms;
}

BodyResult run_events_command(const cli::EventsCommand& command, const ApiClient& api, const OutputContext& output,
                              const std::optional<FieldSelection>& fields) {
    // This assumes the List alternative is held; std::get throws std::bad_variant_access for any
    // other.
    return events_list(std::get<cli::EventsCommand::List>(command.command), api, output, fields);
}

BodyResult events_list(const cli::EventsCommand::List& args, const ApiClient& api, const OutputContext& output,
                       const std::optional<FieldSelection>& fields) {
    auto events = fetch_events(api, saturating_sum(args.offset, args.limit));
    if (!events) return std::unexpected(events.error());
    const std::span<const api::Event> page = events_page(*events, args.offset, args.limit);
    const WriteResult written =
        is_json_mode(output)
            ? print_json(list_envelope(event_rows(page, fields), args.limit, args.offset, events->size()))
            : print_data(events_table_text(page, stdout_is_terminal()));
    if (!written) return std::unexpected(written.error());
    print_status(output, "\n" + std::to_string(page.size()) + " events");
    return {};
}

}  // namespace quarn::commands
