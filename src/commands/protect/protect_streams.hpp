// The output of the `protect rtsps` commands: the stream table of `list`, the created-stream
// lines and result object of `create`, and the result of `delete`.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "commands/protect/protect_qualities.hpp"
#include "output/json_writer.hpp"
#include "output/print.hpp"

namespace quarn::commands {

// The stream map as a JSON object: one key per quality, the URL or null.
void write_streams(JsonWriter& json, const StreamMap& streams);

// Header ("Quality" in 10 columns, "URL"), a rule of 70 dashes, then one line per quality in
// display order: the word in 9 columns (bold with colour) and its URL, or "-".
std::string streams_table_text(const StreamMap& streams, bool colour);

// "  {quality}: {url}" for each stream that has a URL; empty when none has one.
std::string created_streams_text(const StreamMap& streams);

// {action: "create_rtsps", camera_id, not_created, requested, status ("ok"/"partial"), streams}.
void write_create_result(JsonWriter& json, std::string_view camera_id, std::span<const std::string> requested,
                         std::span<const std::string> not_created, const StreamMap& streams);
// The same as a value (the writer's text read back).
nlohmann::json create_result_json(std::string_view camera_id, std::span<const std::string> requested,
                                  std::span<const std::string> not_created, const StreamMap& streams);

// {action: "delete_rtsps", camera_id, qualities, status: "ok"}.
struct DeleteResult {
    std::string camera_id;
    std::vector<std::string> qualities;

    void write(JsonWriter& json) const;
    nlohmann::json to_json() const;  // the writer's text read back
};
DeleteResult delete_result(std::string_view camera_id, std::span<const std::string> qualities);

}  // namespace quarn::commands
