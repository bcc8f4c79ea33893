// Port rows: one flat row per port of a device (the device's two labels and the port), their
// JSON form, and the lookup of a device with its port table by MAC. Shared by `ports list`,
// `ports find`, `ports show` and `devices ports`.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "api/types/port_records.hpp"
#include "output/fields.hpp"
#include "output/json_writer.hpp"

namespace quarn::commands {

struct DeviceLabels {
    std::string mac;
    std::string name;
};

// The two labels are views of one DeviceLabels per device, which the rows of that device share,
// so a row is a few words and a site's thousands of rows copy no text.
struct PortRow {
    std::string_view device_mac;   // format_mac of the device's mac, "-" when it has none
    std::string_view device_name;  // name (even empty), else model, else the default label
    const api::PortEntry* port;    // into the device's port_table: rows never outlive the devices
    std::shared_ptr<const DeviceLabels> labels;  // what the two views show
};

DeviceLabels device_labels(const api::DeviceWithPorts& device, std::string_view default_name);

// One row per port, devices in the order given and ports in port-table order; devices with
// an empty port table give none.
std::vector<PortRow> flatten_port_rows(std::span<const api::DeviceWithPorts> devices,
                                       std::string_view default_name);
// With the default label "-" (`ports list`, `ports find`).
std::vector<PortRow> flatten_all_port_rows(std::span<const api::DeviceWithPorts> devices);

// The thirteen keys of a port row, in order: device_mac, device_name, full_duplex, media, name,
// poe_enable, poe_power (null when absent or not finite), port_idx, port_poe, rx_bytes, speed,
// tx_bytes, up.
const JsonKeys& port_row_keys();

// The port's members into an object whose key table holds port_row_keys from index `first` on.
void write_port_members(JsonObject& object, const PortRow& row, std::size_t first = 0);

// The array of port rows, each with the keys of the mask.
void write_port_rows(JsonWriter& json, std::span<const PortRow> rows, KeyMask mask = {});

// The same rows as a value (the writer's text read back), reduced to the selection when given.
nlohmann::json port_list_rows(std::span<const PortRow> rows, const std::optional<FieldSelection>& selection);
// All keys.
nlohmann::json device_port_rows(std::span<const PortRow> rows);

// The first device whose mac, normalised, equals `normalized_mac`; devices without mac never match.
std::optional<api::DeviceWithPorts> find_device_with_ports(std::vector<api::DeviceWithPorts> devices,
                                                           std::string_view normalized_mac);

}  // namespace quarn::commands
