/*
 * Writes port rows straight into a streaming JSON writer with a fixed key table, and also offers
 * the same rows as a parsed value. write_port_rows drives write_array_in_parts, which calls back
 * once per index. Each callback opens an object on port_row_keys with the caller's mask and fills
 * it through write_port_members.
 */
#include "commands/ports/ports_table_rows.hpp"

#include <nlohmann/json.hpp>
#include "output/json_array_parts.hpp"

namespace quarn::commands {

const JsonKeys& port_row_keys() {
    static const JsonKeys keys{"device_mac", "device_name", "full_duplex", "media",    "name",
                               "poe_enable", "poe_power",   "port_idx",    "port_poe", "rx_bytes",
                               "speed",      "tx_bytes",    "up"};
    return keys;
}

void write_port_members(JsonObject& object, const api::PortList& list, const api::ListedPort& port,
                        std::size_t first) {
    // Offsets 0 to 12 follow port_row_keys' order. Adding or moving a key means changing both
    // places, or values land under the wrong names.
    object.field(first + 0, list.device_mac(port));
    object.field(first + 1, list.device_name(port));
    object.field(first + 2, port.full_duplex());
    object.field(first + 3, list.text(port.media));
    object.field(first + 4, list.text(port.name));
    object.field(first + 5, port.poe_enable());
    object.field(first + 6, port.poe_power());  // not finite: null, as the writer prints floats
    object.field(first + 7, port.port_idx());
    object.field(first + 8, port.port_poe());
    object.field(first + 9, port.rx_bytes());
    object.field(first + 10, port.speed());
    object.field(first + 11, port.tx_bytes());
    object.field(first + 12, port.up());
}

void write_port_rows(JsonWriter& json, const api::PortList& list, std::span<const api::ListedPort> ports,
                     KeyMask mask) {
    write_array_in_parts(json, ports.size(), [&](JsonWriter& writer, std::size_t i) {
        JsonObject object(writer, port_row_keys(), mask);
        write_port_members(object, list, ports[i]);
    });
}

nlohmann::json port_list_rows(const api::PortList& list, std::span<const api::ListedPort> ports,
                              const std::optional<FieldSelection>& selection) {
    // The rows are written as pretty text and then parsed back, so the value matches what the
    // writer prints, down to nulls for non-finite power.
    return json_value_of(pretty_json_text([&](JsonWriter& json) {
        write_port_rows(json, list, ports, selected_keys(port_row_keys(), selection));
    }));
}

}  // namespace quarn::commands
