#include "commands/ports/ports_table_cells.hpp"

#include <charconv>
#include <cmath>

#include "api/types/mac.hpp"

namespace quarn::commands {

std::string speed_text(const api::PortEntry& port) {
    if (!port.up) return "down";
    if (!port.speed) return "up";
    return std::to_string(*port.speed) + (port.full_duplex ? "FD" : "HD");
}

std::string poe_text(const api::PortEntry& port) {
    if (port.poe_enable) {
        // NaN fails the comparison and shows "on", like a reading of 0.
        if (port.poe_power && *port.poe_power > 0 && std::isfinite(*port.poe_power)) {
            char buffer[400];
            const auto end =
                std::to_chars(buffer, buffer + sizeof buffer, *port.poe_power, std::chars_format::fixed, 1);
            return std::string(buffer, end.ptr) + "W";
        }
        return "on";
    }
    return port.port_poe ? "off" : "-";
}

PortAttachment port_attachment(const api::PortEntry& port) {
    PortAttachment attachment;
    if (!port.last_connection) return attachment;
    const api::LastConnection& last = *port.last_connection;
    if (last.mac) attachment.last_seen_mac = format_mac(*last.mac);
    attachment.connected = last.connected;
    if (last.connected.value_or(false) && attachment.last_seen_mac)
        attachment.attached_mac = attachment.last_seen_mac;
    return attachment;
}

}  // namespace quarn::commands
