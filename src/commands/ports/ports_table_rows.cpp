#include "commands/ports/ports_table_rows.hpp"

#include <nlohmann/json.hpp>
#include "api/types/mac.hpp"

namespace quarn::commands {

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

std::vector<PortRow> flatten_port_rows(std::span<const api::DeviceWithPorts> devices,
                                       std::string_view default_name) {
    std::size_t count = 0;
    for (const auto& device : devices) count += device.port_table.size();
    std::vector<PortRow> rows;
    rows.reserve(count);
    for (const auto& device : devices) {
        if (device.port_table.empty()) continue;
        const auto labels = std::make_shared<const DeviceLabels>(device_labels(device, default_name));
        for (const auto& port : device.port_table)
            rows.push_back(PortRow{labels->mac, labels->name, &port, labels});
    }
    return rows;
}

std::vector<PortRow> flatten_all_port_rows(std::span<const api::DeviceWithPorts> devices) {
    return flatten_port_rows(devices, "-");
}

const JsonKeys& port_row_keys() {
    static const JsonKeys keys{"device_mac", "device_name", "full_duplex", "media",    "name",
                               "poe_enable", "poe_power",   "port_idx",    "port_poe", "rx_bytes",
                               "speed",      "tx_bytes",    "up"};
    return keys;
}

void write_port_members(JsonObject& object, const PortRow& row, std::size_t first) {
    const api::PortEntry& port = *row.port;
    object.field(first + 0, row.device_mac);
    object.field(first + 1, row.device_name);
    object.field(first + 2, port.full_duplex);
    object.field(first + 3, port.media);
    object.field(first + 4, port.name);
    object.field(first + 5, port.poe_enable);
    object.field(first + 6, port.poe_power);  // not finite: null, as the writer prints floats
    object.field(first + 7, port.port_idx);
    object.field(first + 8, port.port_poe);
    object.field(first + 9, port.rx_bytes);
    object.field(first + 10, port.speed);
    object.field(first + 11, port.tx_bytes);
    object.field(first + 12, port.up);
}

void write_port_rows(JsonWriter& json, std::span<const PortRow> rows, KeyMask mask) {
    json.begin_array();
    for (const auto& row : rows) {
        JsonObject object(json, port_row_keys(), mask);
        write_port_members(object, row);
    }
    json.end_array();
}

nlohmann::json port_list_rows(std::span<const PortRow> rows, const std::optional<FieldSelection>& selection) {
    return json_value_of(pretty_json_text(
        [&](JsonWriter& json) { write_port_rows(json, rows, selected_keys(port_row_keys(), selection)); }));
}

nlohmann::json device_port_rows(std::span<const PortRow> rows) { return port_list_rows(rows, std::nullopt); }

std::optional<api::DeviceWithPorts> find_device_with_ports(std::vector<api::DeviceWithPorts> devices,
                                                           std::string_view normalized_mac) {
    for (auto& device : devices) {
        if (device.mac && normalize_mac(*device.mac) == normalized_mac) return std::move(device);
    }
    return std::nullopt;
}

}  // namespace quarn::commands
