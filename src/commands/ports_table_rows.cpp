/*
 * Turns devices into flat port rows with labels, and rows into JSON objects. Each PortRow copies
 * the device's two labels and holds a pointer to a port inside that device's port_table. The
 * device vector must therefore outlive the rows and must not be resized while they are in use.
 */
#include "commands/ports_table_rows.hpp"

#include "api/types/mac.hpp"
#include "commands/json_values.hpp"

namespace quarn::commands {

// The name falls back from name to model to default_name. A device without a MAC shows "-".
DeviceLabels device_labels(const api::DeviceWithPorts& device, std::string_view default_name) {
    DeviceLabels labels;
    labels.mac = device.mac ? format_mac(*device.mac) : std::string("-");
    if (device.name) {
        labels.name = *device.name;
    } else if (device.model) {
        labels.name = *device.model;
    } else {
        labels.name = default_name;
    }
    return labels;
}

std::vector<PortRow> flatten_port_rows(std::span<const api::DeviceWithPorts> devices, std::string_view default_name) {
    std::vector<PortRow> rows;
    for (const auto& device : devices) {
        // Devices with no ports add no rows, and their labels are never built.
        if (device.port_table.empty()) continue;
        const DeviceLabels labels = device_labels(device, default_name);
        for (const auto& port : device.port_table) rows.push_back(PortRow{labels.mac, labels.name, &port});
    }
    return rows;
}

std::vector<PortRow> flatten_all_port_rows(std::span<const api::DeviceWithPorts> devices) {
    return flatten_port_rows(devices, "-");
}

nlohmann::json port_row(const PortRow& row) {
    const api::PortEntry& port = *row.port;
    nlohmann::json object = nlohmann::json::object();
    object["device_mac"] = row.device_mac;
    object["device_name"] = row.device_name;
    object["full_duplex"] = port.full_duplex;
    object["media"] = or_null(port.media);
    object["name"] = or_null(port.name);
    object["poe_enable"] = port.poe_enable;
    // These are the same thirteen keys as port_row_keys; a non-finite power becomes null.
    object["poe_power"] = finite_or_null(port.poe_power);
    object["port_idx"] = or_null(port.port_idx);
    object["port_poe"] = port.port_poe;
    object["rx_bytes"] = or_null(port.rx_bytes);
    object["speed"] = or_null(port.speed);
    object["tx_bytes"] = or_null(port.tx_bytes);
    object["up"] = port.up;
    return object;
}

nlohmann::json port_list_rows(std::span<const PortRow> rows, const std::optional<FieldSelection>& selection) {
    nlohmann::json array = nlohmann::json::array();
    for (const auto& row : rows) {
        nlohmann::json object = port_row(row);
        select_fields(object, selection);
        array.push_back(std::move(object));
    }
    return array;
}

nlohmann::json device_port_rows(std::span<const PortRow> rows) { return port_list_rows(rows, std::nullopt); }

// The vector is taken by value so the match can be moved out. Each stored MAC is normalized before
// it is compared with the already normalized argument. Devices without a MAC are skipped, and the
// first match wins.
std::optional<api::DeviceWithPorts> find_device_with_ports(std::vector<api::DeviceWithPorts> devices,
                                                           std::string_view normalized_mac) {
    for (auto& device : devices) {
        if (device.mac && normalize_mac(*device.mac) == normalized_mac) return std::move(device);
    }
    return std::nullopt;
}

}  // namespace quarn::commands
