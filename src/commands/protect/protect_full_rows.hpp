// JSON of the direct Protect API cameras: the rows of `protect cameras list --full`, the
// object of `protect cameras show --full` and its channel rows, written straight from the
// records. Values as sent; absent is null.
#pragma once

#include <span>

#include <nlohmann/json_fwd.hpp>

#include "api/types/camera_full_records.hpp"
#include "output/json_writer.hpp"

namespace quarn::commands {

// {codec, firmware, id, ip, mac, name, recording, resolution, state, type, uptime, wifi};
// wifi is null or {ap_name, connectivity, signal_quality, signal_strength, ssid}.
void write_camera_full_row(JsonWriter& json, const api::ProtectCameraFull& camera);
// The document {items, total} of the rows.
void write_camera_full_list(JsonWriter& json, std::span<const api::ProtectCameraFull> cameras);

// Every key of the full detail object: the row's, channels (bitrate as sent, enabled, fps,
// height, name, rtsp_alias, rtsp_enabled, width per channel), dark, feature_flags, hdr,
// hq_bytes_per_day, lq_bytes_per_day, market_name, mic_enabled, motion_detected and
// recording_settings; wifi also has channel and frequency.
void write_camera_full_detail(JsonWriter& json, const api::ProtectCameraFull& camera);

// The same as values (the writer's text read back).
nlohmann::json camera_full_row(const api::ProtectCameraFull& camera);
nlohmann::json camera_full_rows(std::span<const api::ProtectCameraFull> cameras);
nlohmann::json camera_full_detail_json(const api::ProtectCameraFull& camera);

}  // namespace quarn::commands
