/*
 * Builds JSON rows for integration devices and finds one legacy device by MAC. device_row fills
 * six fixed keys, each with the controller's text or null. device_rows applies the optional field
 * selection to every row, and device_rows_plain is device_rows with no selection.
 * find_device_by_mac normalises each device's mac before comparing, so the caller must pass a key
 * that is already normalised.
 */
#include "commands/devices_rows.hpp"

#include "api/types/mac.hpp"

namespace quarn::commands {

namespace {

// An absent value becomes JSON null rather than a missing key, so every row carries the same six
// keys before any selection.
nlohmann::json text_or_null(const std::optional<std::string>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

}  // namespace

nlohmann::json device_row(const api::Device& device) {
    nlohmann::json row = nlohmann::json::object();
    row["firmware"] = text_or_null(device.firmware_version);
    row["ip"] = text_or_null(device.ip_address);
    row["mac"] = text_or_null(device.mac_address);
    row["model"] = text_or_null(device.model);
    row["name"] = text_or_null(device.name);
    row["state"] = text_or_null(device.state);
    return row;
}

nlohmann::json device_rows_plain(std::span<const api::Device> devices) { return device_rows(devices, std::nullopt); }

nlohmann::json device_rows(std::span<const api::Device> devices, const std::optional<FieldSelection>& selection) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& device : devices) {
        nlohmann::json row = device_row(device);
        select_fields(row, selection);
        rows.push_back(std::move(row));
    }
    return rows;
}

// The vector is taken by value so the match can be moved out instead of copied. The scan is linear
// and the earliest duplicate wins.
std::optional<api::LegacyDevice> find_device_by_mac(std::vector<api::LegacyDevice> devices,
                                                    std::string_view normalized_mac) {
    for (auto& device : devices) {
        if (device.mac && normalize_mac(*device.mac) == normalized_mac) return std::move(device);
    }
    return std::nullopt;
}

}  // namespace quarn::commands
