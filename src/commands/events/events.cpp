/*
 * Fetches and prints controller events and registers the `events` group. fetch_events tries the
 * event log first and falls back to the alarm list only on NotFound, sorting the alarms newest
 * first and trimming them to count. events_list asks for offset+limit events, slices the page, and
 * streams JSON through a writer restricted to the selected keys, or prints a table; the status
 * line then gives the page size. The command table ties `events list` to its three options and
 * marks it as needing a controller.
 */
#include "commands/events/events.hpp"

#include <limits>

#include "api/client/events.hpp"
#include "base/try.hpp"
#include "commands/events/events_output.hpp"
#include "commands/shared/command_context.hpp"
#include "commands/shared/common_options.hpp"
#include "commands/shared/shared_args.hpp"
#include "output/print.hpp"
#include "schema/command_meta.hpp"

namespace quarn::commands {

namespace {

// The sum saturates at the maximum instead of wrapping. For example, offset 20 and limit 10 fetch
// 30 events, and the page is events 20 to 29.
std::size_t saturating_sum(std::size_t a, std::size_t b) {
    return a > std::numeric_limits<std::size_t>::max() - b ? std::numeric_limits<std::size_t>::max() : a + b;
}

}  // namespace

std::expected<std::vector<api::Event>, ApiError> fetch_events(const ApiClient& api, std::size_t count) {
    auto events = event_log(api, count);
    if (events) return events;
    if (!events.error().is<api_error::NotFound>()) return events;

    auto listed = alarms(api);
    if (!listed) {
        // An alarm list that is missing too means neither source exists, so the error reports the
        // event log as removed.
        if (is_not_found(listed.error())) return std::unexpected(event_log_removed(count));
        return listed;
    }
    sort_events_newest_first(*listed);
    if (listed->size() > count) listed->resize(count);
    return listed;
}

BodyResult events_list(const EventsListOptions& args, const ApiClient& api, const OutputContext& output,
                       const std::optional<FieldSelection>& fields) {
    QUARN_TRY(const auto events, fetch_events(api, saturating_sum(args.offset, args.limit)));
    const std::span<const api::Event> page = events_page(events, args.offset, args.limit);
    // The key mask is computed once per document from the selection. The envelope records the
    // limit, the offset and the fetched total, and its items are only the page.
    QUARN_TRY_VOID(is_json_mode(output) ? print_json_document([&](JsonWriter& json) {
        const KeyMask mask = selected_keys(event_row_keys(), fields);
        write_list_envelope(json, args.limit, args.offset, events.size(),
                            [&](JsonWriter& items) { write_event_rows(items, page, mask); });
    })
                                        : print_data(events_table_text(page, stdout_is_terminal())));
    print_status(output, "\n" + std::to_string(page.size()) + " events");
    return {};
}

namespace {

using namespace cli;
using E = EventsListOptions;

CommandOutcome events_list_command(const E& options, CommandContext& context) {
    return command_outcome(events_list(options, *context.api, context.output, context.fields));
}

// The default "10" for -n matches the default of EventsListOptions::limit.
constexpr ArgSpec events_list_args[] = {
    limit_option<&E::limit>("10", 'n', "Number of events to show"),
    offset_option<&E::offset>(),
    fields_option<&E::fields>(),
};

// The group row comes first, followed by its single command row.
constexpr CommandRow events_group[] = {
    group("events", "View controller events"),
    command<E, events_list_command>("events list", "List recent events", events_list_args, Needs::Controller,
                                    {.output_fields = schema::fields::events_list}),
};

}  // namespace

cli::Table events_rows() { return events_group; }

}  // namespace quarn::commands
