// JSON of the direct Protect API cameras: the rows of `protect cameras list --full`, the
// object of `protect cameras show --full` and its channel rows. Values as sent; absent is null.
#pragma once

#include <span>

#include <nlohmann/json.hpp>

#include "api/types/camera_full_records.hpp"

namespace quarn::commands {

// {id, name, mac, ip, state, type, firmware, recording, resolution, codec, uptime, wifi};
// wifi is null or {ssid, ap_name, signal_quality, signal_strength, connectivity}.
nlohmann::json camera_full_row(const api::ProtectCameraFull& camera);
nlohmann::json camera_full_rows(std::span<const api::ProtectCameraFull> cameras);

// {name, enabled, width, height, fps, bitrate (as sent), rtsp_enabled, rtsp_alias} per channel.
nlohmann::json channel_rows(std::span<const api::CameraChannel> channels);

// Every key of the full detail object, channels, wifi, recording_settings and feature_flags included.
nlohmann::json camera_full_detail_json(const api::ProtectCameraFull& camera);

}  // namespace quarn::commands
