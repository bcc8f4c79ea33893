/*
 * Turns Protect integration camera records into nlohmann::json. camera_row maps each record field
 * to a key, with absent optionals as null; camera_rows collects rows, and camera_list_document
 * wraps them as {items, total}. camera_detail_json is a row plus the feature flags.
 */
#include "commands/protect_rows.hpp"

#include "commands/json_values.hpp"

namespace quarn::commands {

nlohmann::json camera_row(const api::ProtectCamera& camera) {
    nlohmann::json row = nlohmann::json::object();
    row["id"] = camera.id;
    row["name"] = or_null(camera.name);
    row["mac"] = or_null(camera.mac);
    row["state"] = or_null(camera.state);
    row["model_key"] = or_null(camera.model_key);
    row["mic_enabled"] = or_null(camera.is_mic_enabled);
    row["video_mode"] = or_null(camera.video_mode);
    return row;
}

nlohmann::json camera_rows(std::span<const api::ProtectCamera> cameras) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& camera : cameras) rows.push_back(camera_row(camera));
    return rows;
}

nlohmann::json feature_flags_json(const std::optional<api::ProtectFeatureFlags>& flags) {
    // No flags gives JSON null for the whole feature_flags key, not an empty object.
    if (!flags) return nullptr;
    nlohmann::json object = nlohmann::json::object();
    // Unlike the row keys, these flag fields are written directly, without or_null.
    object["has_hdr"] = flags->has_hdr;
    object["has_mic"] = flags->has_mic;
    object["has_speaker"] = flags->has_speaker;
    object["smart_detect_types"] = flags->smart_detect_types;
    object["video_modes"] = flags->video_modes;
    return object;
}

nlohmann::json camera_detail_json(const api::ProtectCamera& camera) {
    nlohmann::json object = camera_row(camera);
    object["feature_flags"] = feature_flags_json(camera.feature_flags);
    return object;
}

nlohmann::json camera_list_document(nlohmann::json items) {
    // The count is taken before items is moved into the document, because items is moved-from
    // after that.
    const std::size_t total = items.size();
    return nlohmann::json{{"items", std::move(items)}, {"total", total}};
}

}  // namespace quarn::commands
