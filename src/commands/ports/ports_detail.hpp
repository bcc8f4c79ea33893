// One port of one device in detail (`ports show`): the lookup of a port by index, its JSON
// object and its text view.
#pragma once

#include <cstdint>
#include <expected>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "api/client/api_error.hpp"
#include "api/types/port_records.hpp"
#include "output/json_writer.hpp"

namespace quarn::commands {

// The first port whose port_idx equals the index; otherwise NotFound "Port {index} on {mac}"
// (the device's MAC formatted, or "device" when the record has none).
std::expected<std::reference_wrapper<const api::PortEntry>, ApiError> find_port(
    const api::DeviceWithPorts& device, std::uint32_t port_idx);

// The 27 keys of `ports show`: the port's own values, the device's labels (default "-") and
// what is known of the attached client. Floats that are absent or not finite are null.
void write_port_detail(JsonWriter& json, const api::DeviceWithPorts& device, const api::PortEntry& port);
// The same as a value (the writer's text read back).
nlohmann::json port_detail_json(const api::DeviceWithPorts& device, const api::PortEntry& port);

// The title "Port {n} on {name} ({mac})" and one "  {label}  {value}" line per field, each
// ending in a line feed; bold title and dim labels when `styled`. Controller texts are made safe
// for a terminal.
std::string port_detail_text(const api::DeviceWithPorts& device, const api::PortEntry& port,
                             std::uint32_t port_idx, bool styled);

}  // namespace quarn::commands
