/*
 * Writes the JSON of direct-API cameras through JsonWriter. One write_camera routine emits the
 * keys of camera_keys in their fixed order. A KeyMask picks the subset a list row keeps, while the
 * empty mask of the detail object keeps all of them. Nested values (channels, feature flags,
 * recording settings, wifi) are written only when object.member returns a writer for that key. The
 * list document reuses the shared {items, total} writer from protect_rows, and the nlohmann::json
 * functions run these same writers to return values.
 */
#include "commands/protect/protect_full_rows.hpp"

#include "commands/protect/protect_rows.hpp"
#include "commands/shared/json_values.hpp"

namespace quarn::commands {

namespace {

// The detail object's keys; the row prints some of them.
enum CameraKey : std::size_t {
    // Each enumerator is an index into camera_keys, so the two lists must stay in the same order,
    // one to one. A new key has to go into both at the same position.
    Channels,
    Codec,
    Dark,
    FeatureFlags,
    Firmware,
    Hdr,
    HqBytesPerDay,
    Id,
    Ip,
    LqBytesPerDay,
    Mac,
    MarketName,
    MicEnabled,
    MotionDetected,
    Name,
    Recording,
    RecordingSettings,
    Resolution,
    State,
    Type,
    Uptime,
    Wifi,
};

// The function-local static builds the key table once, on first use, and every call returns the
// same table.
const JsonKeys& camera_keys() {
    static const JsonKeys keys{"channels",
                               "codec",
                               "dark",
                               "feature_flags",
                               "firmware",
                               "hdr",
                               "hq_bytes_per_day",
                               "id",
                               "ip",
                               "lq_bytes_per_day",
                               "mac",
                               "market_name",
                               "mic_enabled",
                               "motion_detected",
                               "name",
                               "recording",
                               "recording_settings",
                               "resolution",
                               "state",
                               "type",
                               "uptime",
                               "wifi"};
    return keys;
}

// The row keeps 12 keys. It drops channels, dark, feature_flags, hdr, both bytes_per_day keys,
// market_name, mic_enabled, motion_detected and recording_settings.
constexpr KeyMask row_mask =
    keys_mask({Codec, Firmware, Id, Ip, Mac, Name, Recording, Resolution, State, Type, Uptime, Wifi});

// These enumerators index wifi_keys and must follow its order.
enum WifiKey : std::size_t {
    ApName,
    WifiChannel,
    Connectivity,
    Frequency,
    SignalQuality,
    SignalStrength,
    Ssid
};

const JsonKeys& wifi_keys() {
    static const JsonKeys keys{"ap_name",        "channel",         "connectivity", "frequency",
                               "signal_quality", "signal_strength", "ssid"};
    return keys;
}

// A row's wifi object leaves out channel and frequency.
constexpr KeyMask row_wifi_mask = keys_mask({ApName, Connectivity, SignalQuality, SignalStrength, Ssid});

const JsonKeys& channel_keys() {
    static const JsonKeys keys{"bitrate", "enabled",    "fps",          "height",
                               "name",    "rtsp_alias", "rtsp_enabled", "width"};
    return keys;
}

const JsonKeys& recording_settings_keys() {
    static const JsonKeys keys{"mode", "motion_detection"};
    return keys;
}

void write_channel_rows(JsonWriter& json, std::span<const api::CameraChannel> channels) {
    json.begin_array();
    for (const auto& channel : channels) {
        // Channel fields are written by plain index, so the numbers 0 to 7 must match
        // channel_keys. For example, 6 is "rtsp_enabled" and carries is_rtsp_enabled.
        JsonObject row(json, channel_keys());
        row.field(0, channel.bitrate);
        row.field(1, channel.enabled);
        row.field(2, channel.fps);
        row.field(3, channel.height);
        row.field(4, channel.name);
        row.field(5, channel.rtsp_alias);
        row.field(6, channel.is_rtsp_enabled);
        row.field(7, channel.width);
    }
    json.end_array();
}

void write_wifi(JsonWriter& json, const std::optional<api::WifiConnectionState>& wifi, KeyMask mask) {
    // An absent WiFi state becomes JSON null, both in a row and in the detail object.
    if (!wifi) {
        json.null();
        return;
    }
    JsonObject object(json, wifi_keys(), mask);
    object.field(ApName, wifi->ap_name);
    object.field(WifiChannel, wifi->channel);
    object.field(Connectivity, wifi->connectivity);
    object.field(Frequency, wifi->frequency);
    object.field(SignalQuality, wifi->signal_quality);
    object.field(SignalStrength, wifi->signal_strength);
    object.field(Ssid, wifi->ssid);
}

void write_recording_settings(JsonWriter& json, const std::optional<api::RecordingSettings>& settings) {
    if (!settings) {
        json.null();
        return;
    }
    JsonObject object(json, recording_settings_keys());
    // Index 0 is "mode" and 1 is "motion_detection", following recording_settings_keys.
    object.field(0, settings->mode);
    object.field(1, settings->enable_motion_detection);
}

void write_camera(JsonWriter& json, const api::ProtectCameraFull& camera, bool detail) {
    // An empty KeyMask keeps every key, which is how the detail object gets them all.
    JsonObject object(json, camera_keys(), detail ? KeyMask{} : row_mask);
    if (JsonWriter* channels = object.member(Channels)) write_channel_rows(*channels, camera.channels);
    object.field(Codec, camera.video_codec);
    object.field(Dark, camera.is_dark);
    // The integration writer's write_feature_flags is reused here, so the flags have the same
    // shape in both detail objects.
    if (JsonWriter* flags = object.member(FeatureFlags)) write_feature_flags(*flags, camera.feature_flags);
    object.field(Firmware, camera.firmware_version);
    object.field(Hdr, camera.hdr_type);
    object.field(HqBytesPerDay, camera.hq_bytes_per_day);
    object.field(Id, camera.id);
    object.field(Ip, camera.host);
    object.field(LqBytesPerDay, camera.lq_bytes_per_day);
    object.field(Mac, camera.mac);
    object.field(MarketName, camera.market_name);
    object.field(MicEnabled, camera.is_mic_enabled);
    object.field(MotionDetected, camera.is_motion_detected);
    object.field(Name, camera.name);
    object.field(Recording, camera.is_recording);
    if (JsonWriter* settings = object.member(RecordingSettings))
        write_recording_settings(*settings, camera.recording_settings);
    object.field(Resolution, camera.current_resolution);
    object.field(State, camera.state);
    object.field(Type, camera.type);
    object.field(Uptime, camera.uptime);
    if (JsonWriter* wifi = object.member(Wifi))
        write_wifi(*wifi, camera.wifi_connection_state, detail ? KeyMask{} : row_wifi_mask);
}

void write_camera_full_rows(JsonWriter& json, std::span<const api::ProtectCameraFull> cameras) {
    json.begin_array();
    // Each array element goes through write_camera_full_row and so gets the row mask.
    for (const auto& camera : cameras) write_camera_full_row(json, camera);
    json.end_array();
}

}  // namespace

void write_camera_full_row(JsonWriter& json, const api::ProtectCameraFull& camera) {
    write_camera(json, camera, false);
}

void write_camera_full_list(JsonWriter& json, std::span<const api::ProtectCameraFull> cameras) {
    // total is cameras.size(), so it always equals the number of rows written to items.
    write_camera_list(json, cameras.size(),
                      [&](JsonWriter& items) { write_camera_full_rows(items, cameras); });
}

void write_camera_full_detail(JsonWriter& json, const api::ProtectCameraFull& camera) {
    write_camera(json, camera, true);
}

nlohmann::json camera_full_row(const api::ProtectCameraFull& camera) {
    // Each of these runs the matching writer and returns its output as a value.
    return written_value([&](JsonWriter& json) { write_camera_full_row(json, camera); });
}

nlohmann::json camera_full_rows(std::span<const api::ProtectCameraFull> cameras) {
    return written_value([&](JsonWriter& json) { write_camera_full_rows(json, cameras); });
}

nlohmann::json camera_full_detail_json(const api::ProtectCameraFull& camera) {
    return written_value([&](JsonWriter& json) { write_camera_full_detail(json, camera); });
}

}  // namespace quarn::commands
