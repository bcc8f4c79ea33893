// JSON of the Protect integration cameras: the rows of `protect cameras list` and the object
// of `protect cameras show`. Values are the controller's as sent (the MAC is not reformatted);
// an absent value is null.
#pragma once

#include <optional>
#include <span>

#include <nlohmann/json.hpp>

#include "api/types/camera_records.hpp"

namespace quarn::commands {

// {id, mac, mic_enabled, model_key, name, state, video_mode}.
nlohmann::json camera_row(const api::ProtectCamera& camera);

// One camera_row per camera, in order: a JSON array of the input's length.
nlohmann::json camera_rows(std::span<const api::ProtectCamera> cameras);

// The camera_row keys and `feature_flags`.
nlohmann::json camera_detail_json(const api::ProtectCamera& camera);

// null without flags; else {has_hdr, has_mic, has_speaker, smart_detect_types, video_modes}
// (the LED flag has no key).
nlohmann::json feature_flags_json(const std::optional<api::ProtectFeatureFlags>& flags);

// The document of both camera lists: {items, total}, total being the number of rows.
nlohmann::json camera_list_document(nlohmann::json items);

}  // namespace quarn::commands
