// JSON rows of the integration devices (`devices list`).
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "api/types/device_records.hpp"
#include "output/fields.hpp"
#include "output/json_writer.hpp"

namespace quarn::commands {

// The keys of a device row: firmware, ip, mac, model, name, state (the controller's texts
// unchanged, mac not reformatted; null when absent).
const JsonKeys& device_row_keys();

// The array of device rows, in order, each with the keys of the mask.
void write_device_rows(JsonWriter& json, std::span<const api::Device> devices, KeyMask mask = {});

// The same rows as a value (the writer's text read back): all six keys, or the selection.
nlohmann::json device_rows_plain(std::span<const api::Device> devices);
nlohmann::json device_rows(std::span<const api::Device> devices,
                           const std::optional<FieldSelection>& selection);

}  // namespace quarn::commands
