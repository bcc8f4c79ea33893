/*
 * Builds RTSPS output as nlohmann::json values and text lines. streams_json mirrors the stream map
 * key for key; create_result_json wraps it with the request and the not-created list, and
 * delete_result fills an ActionResult. The two text renderers give the list table and the
 * created-stream lines. The JSON object and the created lines follow the map's key order, while
 * the table re-sorts the words by display rank.
 */
#include "commands/protect_streams.hpp"

#include <vector>

#include "output/table.hpp"
#include "output/text.hpp"

namespace quarn::commands {

namespace {

nlohmann::json word_array(std::span<const std::string> words) {
    nlohmann::json array = nlohmann::json::array();
    for (const auto& word : words) array.push_back(word);
    return array;
}

}  // namespace

nlohmann::json streams_json(const StreamMap& streams) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [quality, url] : streams) {
        // A null URL in the map becomes a JSON null, so every quality the controller sent keeps
        // its key.
        object[quality] = url ? nlohmann::json(*url) : nlohmann::json(nullptr);
    }
    return object;
}

std::string streams_table_text(const StreamMap& streams, bool colour) {
    std::vector<std::string_view> qualities;
    qualities.reserve(streams.size());
    for (const auto& entry : streams) qualities.push_back(entry.first);
    // The views point into the map's keys, and the stable sort keeps unknown words last, in their
    // map order.
    sort_qualities(qualities);

    TextLines lines;
    lines.add(format_header({{"Quality", 10}, {"URL", 0}}, colour));
    lines.add(format_rule(70, colour));
    for (std::string_view quality : qualities) {
        // at() finds every word, since each one came from this map's own keys.
        const auto& url = streams.at(std::string(quality));
        lines.add(format_cells({{std::string(quality), 9, Style::Bold}, {url ? *url : std::string("-"), 0}}, colour,
                               " "));
    }
    return lines.text();
}

std::string created_streams_text(const StreamMap& streams) {
    TextLines lines;
    for (const auto& [quality, url] : streams) {
        // Streams without a URL are skipped, and both texts are passed through sanitize_text.
        if (url) lines.add("  " + sanitize_text(quality) + ": " + sanitize_text(*url));
    }
    return lines.text();
}

nlohmann::json create_result_json(std::string_view camera_id, std::span<const std::string> requested,
                                   std::span<const std::string> not_created, const StreamMap& streams) {
    nlohmann::json object = nlohmann::json::object();
    object["action"] = "create_rtsps";
    object["camera_id"] = std::string(camera_id);
    object["not_created"] = word_array(not_created);
    object["requested"] = word_array(requested);
    // The status is "partial" as soon as one requested quality has no stream, even a repeated one.
    object["status"] = not_created.empty() ? "ok" : "partial";
    object["streams"] = streams_json(streams);
    return object;
}

ActionResult delete_result(std::string_view camera_id, std::span<const std::string> qualities) {
    ActionResult result;
    // Only the action name and the two fields are set here; how they are printed is left to the
    // caller.
    result.action = "delete_rtsps";
    result.fields["camera_id"] = std::string(camera_id);
    result.fields["qualities"] = word_array(qualities);
    return result;
}

}  // namespace quarn::commands
