/*
 * Turns direct Protect API camera records into nlohmann::json for the rows of the full list and
 * for the full detail object. common_keys fills the eleven keys both forms share, each optional
 * turned into a value or null through or_null. A row adds a short wifi object. The detail object
 * adds model, sensor and storage keys, channel rows, a wifi object that also carries channel and
 * frequency, the recording settings and the feature flags. Both forms are built from the same
 * helpers, so a key added to common_keys or wifi_row appears in both.
 */
#include "commands/protect_full_rows.hpp"

#include "commands/json_values.hpp"
#include "commands/protect_rows.hpp"

namespace quarn::commands {

namespace {

// The keys both the row and the detail object carry, filled the same way.
nlohmann::json common_keys(const api::ProtectCameraFull& camera) {
    nlohmann::json object = nlohmann::json::object();
    // The id is the only key written without or_null, so it is never null.
    object["id"] = camera.id;
    object["name"] = or_null(camera.name);
    object["mac"] = or_null(camera.mac);
    // The ip key is filled from the host field.
    object["ip"] = or_null(camera.host);
    object["state"] = or_null(camera.state);
    object["type"] = or_null(camera.type);
    object["firmware"] = or_null(camera.firmware_version);
    object["recording"] = or_null(camera.is_recording);
    object["resolution"] = or_null(camera.current_resolution);
    object["codec"] = or_null(camera.video_codec);
    object["uptime"] = or_null(camera.uptime);
    return object;
}

nlohmann::json wifi_row(const api::WifiConnectionState& wifi) {
    nlohmann::json object = nlohmann::json::object();
    object["ssid"] = or_null(wifi.ssid);
    object["ap_name"] = or_null(wifi.ap_name);
    object["signal_quality"] = or_null(wifi.signal_quality);
    object["signal_strength"] = or_null(wifi.signal_strength);
    object["connectivity"] = or_null(wifi.connectivity);
    return object;
}

}  // namespace

nlohmann::json camera_full_row(const api::ProtectCameraFull& camera) {
    nlohmann::json row = common_keys(camera);
    // wifi is JSON null when the camera reports no connection state.
    row["wifi"] = camera.wifi_connection_state ? wifi_row(*camera.wifi_connection_state) : nlohmann::json(nullptr);
    return row;
}

nlohmann::json camera_full_rows(std::span<const api::ProtectCameraFull> cameras) {
    nlohmann::json rows = nlohmann::json::array();
    // One row per camera, in input order, so the array has the input's length.
    for (const auto& camera : cameras) rows.push_back(camera_full_row(camera));
    return rows;
}

nlohmann::json channel_rows(std::span<const api::CameraChannel> channels) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& channel : channels) {
        // Every channel key goes through or_null, so a channel lacking a value still carries the
        // key, as null.
        nlohmann::json row = nlohmann::json::object();
        row["name"] = or_null(channel.name);
        row["enabled"] = or_null(channel.enabled);
        row["width"] = or_null(channel.width);
        row["height"] = or_null(channel.height);
        row["fps"] = or_null(channel.fps);
        row["bitrate"] = or_null(channel.bitrate);
        row["rtsp_enabled"] = or_null(channel.is_rtsp_enabled);
        row["rtsp_alias"] = or_null(channel.rtsp_alias);
        rows.push_back(std::move(row));
    }
    return rows;
}

nlohmann::json camera_full_detail_json(const api::ProtectCameraFull& camera) {
    nlohmann::json object = common_keys(camera);
    object["market_name"] = or_null(camera.market_name);
    object["motion_detected"] = or_null(camera.is_motion_detected);
    object["dark"] = or_null(camera.is_dark);
    object["hdr"] = or_null(camera.hdr_type);
    object["mic_enabled"] = or_null(camera.is_mic_enabled);
    object["hq_bytes_per_day"] = or_null(camera.hq_bytes_per_day);
    object["lq_bytes_per_day"] = or_null(camera.lq_bytes_per_day);
    object["channels"] = channel_rows(camera.channels);
    if (const auto& wifi = camera.wifi_connection_state) {
        // The detail wifi object is the row's wifi object plus channel and frequency, keys the
        // list row never has.
        nlohmann::json w = wifi_row(*wifi);
        w["channel"] = or_null(wifi->channel);
        w["frequency"] = or_null(wifi->frequency);
        object["wifi"] = std::move(w);
    } else {
        object["wifi"] = nullptr;
    }
    if (const auto& settings = camera.recording_settings) {
        // Only mode and motion_detection are taken from the recording settings, each possibly
        // null.
        object["recording_settings"] = {{"mode", or_null(settings->mode)},
                                        {"motion_detection", or_null(settings->enable_motion_detection)}};
    } else {
        object["recording_settings"] = nullptr;
    }
    // The feature flags use the same builder as the integration camera detail, so both detail
    // objects share that shape.
    object["feature_flags"] = feature_flags_json(camera.feature_flags);
    return object;
}

}  // namespace quarn::commands
