/*
 * Shapes events for output. Alarms are sorted newest first, pages are sliced with clamped bounds,
 * and rows are streamed through a JsonWriter whose keys come from one shared list, or read back as
 * a value. The text table has fixed column widths and a message cut to 80 characters.
 */
#include "commands/events/events_output.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "commands/shared/cell_text.hpp"
#include "output/table.hpp"
#include "output/text.hpp"

namespace quarn::commands {

namespace {

constexpr std::size_t message_width = 80;

}  // namespace

// When both events have a time, the larger time goes first. Otherwise a goes before b only if a
// has a time and b does not. Two events without a time compare equal, so the stable sort keeps
// their order. For example, times [5, none, 9, none] become [9, 5, none, none] in the original
// order of the untimed pair.
void sort_events_newest_first(std::vector<api::Event>& events) {
    std::stable_sort(events.begin(), events.end(), [](const api::Event& a, const api::Event& b) {
        if (a.time && b.time) return *a.time > *b.time;
        return a.time.has_value() && !b.time.has_value();
    });
}

// The list is built once. The index passed to row.field refers to a position in this list, so
// reordering it requires changing write_event_rows too.
const JsonKeys& event_row_keys() {
    static const JsonKeys keys{"datetime", "key", "msg", "subsystem", "time"};
    return keys;
}

// The mask decides which of the five keys each row writes. Absent values are written as null.
void write_event_rows(JsonWriter& json, std::span<const api::Event> events, KeyMask mask) {
    json.begin_array();
    for (const auto& event : events) {
        JsonObject row(json, event_row_keys(), mask);
        row.field(0, event.datetime);
        row.field(1, event.key);
        row.field(2, event.msg);
        row.field(3, event.subsystem);
        row.field(4, event.time);
    }
    json.end_array();
}

nlohmann::json event_rows(std::span<const api::Event> events,
                          const std::optional<FieldSelection>& selection) {
    const KeyMask mask = selected_keys(event_row_keys(), selection);
    // The rows are produced as text by the same writer and then parsed back, so this value always
    // matches the streamed JSON.
    return json_value_of(pretty_json_text([&](JsonWriter& json) { write_event_rows(json, events, mask); }));
}

std::span<const api::Event> events_page(std::span<const api::Event> events, std::size_t offset,
                                        std::size_t limit) {
    // With 5 events, offset 7 clamps first to 5 and gives an empty page. Offset 2 with limit 10
    // gives events 2 to 4.
    const std::size_t first = std::min(offset, events.size());
    return events.subspan(first, std::min(limit, events.size() - first));
}

std::string events_table_text(std::span<const api::Event> events, bool colour) {
    TextLines lines;
    lines.add(format_header({{"Time", 26}, {"Subsystem", 10}, {"Key", 24}, {"Message", 0}}, colour));
    // The rule is a fixed 100 columns, whatever the content.
    lines.add(format_rule(100, colour));
    for (const auto& event : events) {
        lines.add(format_cells({{cell_text(event.datetime), 25, Style::Dim},
                                {cell_text(event.subsystem), 10},
                                {cell_text(event.key), 24},
                                {truncate_text(cell_text(event.msg), message_width), 0}},
                               colour, " "));
    }
    return lines.text();
}

}  // namespace quarn::commands
