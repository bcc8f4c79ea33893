/*
 * Writes integration devices as a JSON array of rows with six fixed keys, filtered by a key mask.
 * The value forms write the same rows as pretty text and parse that text back.
 */
#include "commands/devices/devices_rows.hpp"

#include <nlohmann/json.hpp>

#include "output/json_array_parts.hpp"

namespace quarn::commands {

const JsonKeys& device_row_keys() {
    // The field indices in write_device_rows refer to this order, so reordering these keys means
    // reindexing there.
    static const JsonKeys keys{"firmware", "ip", "mac", "model", "name", "state"};
    return keys;
}

void write_device_rows(JsonWriter& json, std::span<const api::Device> devices, KeyMask mask) {
    write_array_in_parts(json, devices.size(), [&](JsonWriter& writer, std::size_t i) {
        const api::Device& device = devices[i];
        JsonObject row(writer, device_row_keys(), mask);
        row.field(0, device.firmware_version);
        row.field(1, device.ip_address);
        row.field(2, device.mac_address);
        row.field(3, device.model);
        row.field(4, device.name);
        row.field(5, device.state);
    });
}

nlohmann::json device_rows_plain(std::span<const api::Device> devices) {
    // No selection means all six keys are written.
    return device_rows(devices, std::nullopt);
}

nlohmann::json device_rows(std::span<const api::Device> devices,
                           const std::optional<FieldSelection>& selection) {
    const KeyMask mask = selected_keys(device_row_keys(), selection);
    return json_value_of(pretty_json_text([&](JsonWriter& json) { write_device_rows(json, devices, mask); }));
}

}  // namespace quarn::commands
