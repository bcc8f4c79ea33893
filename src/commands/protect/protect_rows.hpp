// JSON of the Protect integration cameras: the rows of `protect cameras list` and the object
// of `protect cameras show`, written straight from the records. Values are the controller's as
// sent (the MAC is not reformatted); an absent value is null.
#pragma once

#include <optional>
#include <span>

#include <nlohmann/json_fwd.hpp>

#include "api/types/camera_records.hpp"
#include "output/json_writer.hpp"

namespace quarn::commands {

// The row {id, mac, mic_enabled, model_key, name, state, video_mode}; the detail object has
// these keys and `feature_flags`.
void write_camera_row(JsonWriter& json, const api::ProtectCamera& camera);
void write_camera_detail(JsonWriter& json, const api::ProtectCamera& camera);

// null without flags; else {has_hdr, has_mic, has_speaker, smart_detect_types, video_modes}
// (the LED flag has no key).
void write_feature_flags(JsonWriter& json, const std::optional<api::ProtectFeatureFlags>& flags);

// The document of both camera lists: {items, total}, `write_items(writer)` writing the array
// of `total` rows.
const JsonKeys& camera_list_keys();
template <class WriteItems>
void write_camera_list(JsonWriter& json, std::size_t total, WriteItems&& write_items) {
    JsonObject document(json, camera_list_keys());
    if (JsonWriter* items = document.member(0)) write_items(*items);
    document.field(1, total);
}
void write_camera_list(JsonWriter& json, std::span<const api::ProtectCamera> cameras);

// The same as values (the writer's text read back).
nlohmann::json camera_row(const api::ProtectCamera& camera);
nlohmann::json camera_rows(std::span<const api::ProtectCamera> cameras);
nlohmann::json camera_detail_json(const api::ProtectCamera& camera);
nlohmann::json camera_list_document(const nlohmann::json& items);

}  // namespace quarn::commands
