// What `events list` prints: the order of fetched alarms (newest first), the page of events,
// their JSON rows with the run's field selection, and the text table.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "api/types/system_records.hpp"
#include "output/fields.hpp"
#include "output/json_writer.hpp"

namespace quarn::commands {

// Stable: events with a time first, newest first; then those without, in their order.
void sort_events_newest_first(std::vector<api::Event>& events);

// The keys of an event row: datetime, key, msg, subsystem, time (null when absent).
const JsonKeys& event_row_keys();

// The array of event rows, each with the keys of the mask.
void write_event_rows(JsonWriter& json, std::span<const api::Event> events, KeyMask mask = {});

// The same rows as a value (the writer's text read back); with a selection each row keeps only
// the selected keys.
nlohmann::json event_rows(std::span<const api::Event> events, const std::optional<FieldSelection>& selection);

// The events from `offset` on, at most `limit` of them (empty when offset is past the end).
std::span<const api::Event> events_page(std::span<const api::Event> events, std::size_t offset,
                                        std::size_t limit);

// Header (bold), 100 dashes (dim), one line per event: datetime (dim), subsystem, key and the
// message cut to 80 characters; "-" for an absent value.
std::string events_table_text(std::span<const api::Event> events, bool colour);

}  // namespace quarn::commands
