/*
 * Renders a camera's RTSPS stream map and the create and delete results, either straight through a
 * JsonWriter or as text lines. The map's own iteration order (quality words in byte order) drives
 * the JSON object and the created-stream lines, while the table re-sorts the words by display
 * rank. The create and delete results go through JsonObject with a fixed key list. Their
 * nlohmann::json forms come from running the same writer function through written_value, so both
 * forms share one writing path.
 */
#include "commands/protect/protect_streams.hpp"

#include <vector>

#include "commands/shared/json_values.hpp"
#include "output/table.hpp"
#include "output/text.hpp"

namespace quarn::commands {

// The map's keys are in byte order already, as the writer needs them.
void write_streams(JsonWriter& json, const StreamMap& streams) {
    json.begin_object();
    for (const auto& [quality, url] : streams) {
        json.key(quality);
        json.value(url);
    }
    json.end_object();
}

std::string streams_table_text(const StreamMap& streams, bool colour) {
    std::vector<std::string_view> qualities;
    qualities.reserve(streams.size());
    for (const auto& entry : streams) qualities.push_back(entry.first);
    // The vector holds views into the map's own keys, so it is valid only while streams lives; the
    // sort puts high, medium, low, package first and any other word after them.
    sort_qualities(qualities);

    TextLines lines;
    lines.add(format_header({{"Quality", 10}, {"URL", 0}}, colour));
    lines.add(format_rule(70, colour));
    for (std::string_view quality : qualities) {
        // at() finds every word here, because each one was taken from this map's keys.
        const auto& url = streams.at(std::string(quality));
        // The quality gets 9 columns and the " " separator adds one more, matching the 10-column
        // header; a null URL prints as "-".
        lines.add(format_cells({{std::string(quality), 9, Style::Bold}, {url ? *url : std::string("-"), 0}},
                               colour, " "));
    }
    return lines.text();
}

std::string created_streams_text(const StreamMap& streams) {
    TextLines lines;
    for (const auto& [quality, url] : streams) {
        // Qualities whose URL is null are left out, and both texts from the controller go through
        // sanitize_text before printing.
        if (url) lines.add("  " + sanitize_text(quality) + ": " + sanitize_text(*url));
    }
    return lines.text();
}

void write_create_result(JsonWriter& json, std::string_view camera_id, std::span<const std::string> requested,
                         std::span<const std::string> not_created, const StreamMap& streams) {
    // The keys are in alphabetical order, and each field index below is a position in this list,
    // so a key and its index must change together.
    static const JsonKeys keys{"action", "camera_id", "not_created", "requested", "status", "streams"};
    JsonObject object(json, keys);
    object.field(0, "create_rtsps");
    object.field(1, camera_id);
    object.field(2, not_created);
    object.field(3, requested);
    object.field(4, not_created.empty() ? "ok" : "partial");
    // The nested streams object is written only when member(5) hands back a writer.
    if (JsonWriter* writer = object.member(5)) write_streams(*writer, streams);
}

nlohmann::json create_result_json(std::string_view camera_id, std::span<const std::string> requested,
                                  std::span<const std::string> not_created, const StreamMap& streams) {
    return written_value(
        [&](JsonWriter& json) { write_create_result(json, camera_id, requested, not_created, streams); });
}

void DeleteResult::write(JsonWriter& json) const {
    static const JsonKeys keys{"action", "camera_id", "qualities", "status"};
    JsonObject object(json, keys);
    object.field(0, "delete_rtsps");
    object.field(1, camera_id);
    object.field(2, qualities);
    object.field(3, "ok");
}

nlohmann::json DeleteResult::to_json() const {
    return written_value([&](JsonWriter& json) { write(json); });
}

DeleteResult delete_result(std::string_view camera_id, std::span<const std::string> qualities) {
    // The qualities are copied into an owned vector, so the result outlives the caller's span.
    return {std::string(camera_id), std::vector<std::string>(qualities.begin(), qualities.end())};
}

}  // namespace quarn::commands
