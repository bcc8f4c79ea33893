/*
 * Shapes events for output. Alarms are sorted newest first, and each event becomes an nlohmann row
 * with five keys that is trimmed by the field selection. Pages are sliced with clamped bounds, and
 * the text table has fixed widths and a message cut to 80 characters.
 */
#include "commands/events_output.hpp"

#include <algorithm>

#include "commands/cell_text.hpp"
#include "commands/json_values.hpp"
#include "output/table.hpp"
#include "output/text.hpp"

namespace quarn::commands {

namespace {

constexpr std::size_t message_width = 80;

}  // namespace

// Events with a time come first, larger time first. Two untimed events compare equal, so
// stable_sort keeps their fetched order. For example, times [3, none, 7] become [7, 3, none].
void sort_events_newest_first(std::vector<api::Event>& events) {
    std::stable_sort(events.begin(), events.end(), [](const api::Event& a, const api::Event& b) {
        if (a.time && b.time) return *a.time > *b.time;
        return a.time.has_value() && !b.time.has_value();
    });
}

// Every row starts with all five keys, null when absent, and only then is reduced to the
// selection, so selecting a key never makes it disappear.
nlohmann::json event_rows(std::span<const api::Event> events, const std::optional<FieldSelection>& selection) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& event : events) {
        nlohmann::json row = nlohmann::json::object();
        row["datetime"] = or_null(event.datetime);
        row["key"] = or_null(event.key);
        row["msg"] = or_null(event.msg);
        row["subsystem"] = or_null(event.subsystem);
        row["time"] = or_null(event.time);
        select_fields(row, selection);
        rows.push_back(std::move(row));
    }
    return rows;
}

// offset is clamped to the size, so an offset past the end yields an empty span. For example, with
// 4 events, offset 1 and limit 2 give events 1 and 2.
std::span<const api::Event> events_page(std::span<const api::Event> events, std::size_t offset, std::size_t limit) {
    const std::size_t first = std::min(offset, events.size());
    return events.subspan(first, std::min(limit, events.size() - first));
}

// The time column is dimmed. The message is cut to message_width after "-" is substituted for an
// absent value.
std::string events_table_text(std::span<const api::Event> events, bool colour) {
    TextLines lines;
    lines.add(format_header({{"Time", 26}, {"Subsystem", 10}, {"Key", 24}, {"Message", 0}}, colour));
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
