// Port rows: one flat row per port of a device (the device's two labels and the port) as a
// PortList holds them, and their JSON form. Shared by `ports list`, `ports find` and `devices
// ports`.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "api/types/port_list.hpp"
#include "api/types/port_records.hpp"
#include "output/fields.hpp"
#include "output/json_writer.hpp"

namespace quarn::commands {

// The thirteen keys of a port row, in order: device_mac, device_name, full_duplex, media, name,
// poe_enable, poe_power (null when absent or not finite), port_idx, port_poe, rx_bytes, speed,
// tx_bytes, up.
const JsonKeys& port_row_keys();

// The port's members into an object whose key table holds port_row_keys from index `first` on.
void write_port_members(JsonObject& object, const api::PortList& list, const api::ListedPort& port,
                        std::size_t first = 0);

// The array of port rows (ports of `list`), each with the keys of the mask.
void write_port_rows(JsonWriter& json, const api::PortList& list, std::span<const api::ListedPort> ports,
                     KeyMask mask = {});

// The same rows as a value (the writer's text read back), reduced to the selection when given.
nlohmann::json port_list_rows(const api::PortList& list, std::span<const api::ListedPort> ports,
                              const std::optional<FieldSelection>& selection = std::nullopt);

}  // namespace quarn::commands
