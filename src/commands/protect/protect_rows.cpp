/*
 * Writes the JSON of integration-API cameras. One write_camera emits the keys of camera_keys in
 * order; a KeyMask picks the list row's subset, and an empty mask keeps every key for the detail
 * object. write_feature_flags and the write_camera_list template are shared with the direct-API
 * writers, so both camera lists give the same {items, total} document. The nlohmann::json
 * functions run the same writers and return their output as values.
 */
#include "commands/protect/protect_rows.hpp"

#include "commands/shared/json_values.hpp"

namespace quarn::commands {

namespace {

// Each enumerator indexes camera_keys, so the two lists must keep the same order.
enum CameraKey : std::size_t { FeatureFlags, Id, Mac, MicEnabled, ModelKey, Name, State, VideoMode };

const JsonKeys& camera_keys() {
    static const JsonKeys keys{"feature_flags", "id",   "mac",   "mic_enabled",
                               "model_key",     "name", "state", "video_mode"};
    return keys;
}

// The row keeps every key except feature_flags.
constexpr KeyMask row_mask = keys_mask({Id, Mac, MicEnabled, ModelKey, Name, State, VideoMode});

const JsonKeys& feature_flag_keys() {
    static const JsonKeys keys{"has_hdr", "has_mic", "has_speaker", "smart_detect_types", "video_modes"};
    return keys;
}

void write_camera(JsonWriter& json, const api::ProtectCamera& camera, KeyMask mask) {
    JsonObject object(json, camera_keys(), mask);
    // The feature flags are nested, so they are written through a member writer only when member
    // returns one.
    if (JsonWriter* flags = object.member(FeatureFlags)) write_feature_flags(*flags, camera.feature_flags);
    object.field(Id, camera.id);
    object.field(Mac, camera.mac);
    object.field(MicEnabled, camera.is_mic_enabled);
    object.field(ModelKey, camera.model_key);
    object.field(Name, camera.name);
    object.field(State, camera.state);
    object.field(VideoMode, camera.video_mode);
}

void write_camera_rows(JsonWriter& json, std::span<const api::ProtectCamera> cameras) {
    json.begin_array();
    for (const auto& camera : cameras) write_camera_row(json, camera);
    json.end_array();
}

}  // namespace

void write_camera_row(JsonWriter& json, const api::ProtectCamera& camera) {
    write_camera(json, camera, row_mask);
}

void write_camera_detail(JsonWriter& json, const api::ProtectCamera& camera) {
    write_camera(json, camera, {});
}

void write_feature_flags(JsonWriter& json, const std::optional<api::ProtectFeatureFlags>& flags) {
    if (!flags) {
        json.null();
        return;
    }
    JsonObject object(json, feature_flag_keys());
    // Indices 0 to 4 must follow feature_flag_keys. has_led_status has no slot there and is not
    // written.
    object.field(0, flags->has_hdr);
    object.field(1, flags->has_mic);
    object.field(2, flags->has_speaker);
    object.field(3, flags->smart_detect_types);
    object.field(4, flags->video_modes);
}

const JsonKeys& camera_list_keys() {
    // The template writes index 0 as "items" and index 1 as "total", so the order here matters.
    static const JsonKeys keys{"items", "total"};
    return keys;
}

void write_camera_list(JsonWriter& json, std::span<const api::ProtectCamera> cameras) {
    write_camera_list(json, cameras.size(), [&](JsonWriter& items) { write_camera_rows(items, cameras); });
}

nlohmann::json camera_row(const api::ProtectCamera& camera) {
    return written_value([&](JsonWriter& json) { write_camera_row(json, camera); });
}

nlohmann::json camera_rows(std::span<const api::ProtectCamera> cameras) {
    return written_value([&](JsonWriter& json) { write_camera_rows(json, cameras); });
}

nlohmann::json camera_detail_json(const api::ProtectCamera& camera) {
    return written_value([&](JsonWriter& json) { write_camera_detail(json, camera); });
}

nlohmann::json camera_list_document(const nlohmann::json& items) {
    return written_value([&](JsonWriter& json) {
        // total is items.size(), so an array of 3 rows gives total 3. The items value is written
        // through as given.
        write_camera_list(json, items.size(), [&](JsonWriter& writer) { writer.json(items); });
    });
}

}  // namespace quarn::commands
