// JSON rows of the integration devices (`devices list`) and the lookup of one legacy device by
// MAC (`devices show`).
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "api/types/device_records.hpp"
#include "output/fields.hpp"

namespace quarn::commands {

// {firmware, ip, mac, model, name, state}: the controller's texts unchanged (mac not
// reformatted), null when absent.
nlohmann::json device_row(const api::Device& device);

// One row per device, in order, with all six keys.
nlohmann::json device_rows_plain(std::span<const api::Device> devices);

// One row per device, each reduced to the selection when one is given.
nlohmann::json device_rows(std::span<const api::Device> devices, const std::optional<FieldSelection>& selection);

// The first device whose mac, normalised, equals `normalized_mac`; devices without mac never match.
std::optional<api::LegacyDevice> find_device_by_mac(std::vector<api::LegacyDevice> devices,
                                                    std::string_view normalized_mac);

}  // namespace quarn::commands
