/*
 * Turns one port's link and PoE fields into short table text, and reduces its last connection to
 * what can be shown about an attached client. Each text function has a field-wise form and a
 * PortEntry form that only unpacks the entry, so callers with loose values and callers with a
 * whole port follow one rule.
 */
#include "commands/ports/ports_table_cells.hpp"

#include <charconv>
#include <cmath>

#include "api/types/mac.hpp"

namespace quarn::commands {

std::string speed_text(bool up, std::optional<std::uint32_t> speed, bool full_duplex) {
    if (!up) return "down";
    if (!speed) return "up";
    // The speed is the controller's number as given, with no unit: 100 with full_duplex false
    // gives "100HD".
    return std::to_string(*speed) + (full_duplex ? "FD" : "HD");
}

std::string speed_text(const api::PortEntry& port) {
    return speed_text(port.up, port.speed, port.full_duplex);
}

std::string poe_text(bool poe_enable, std::optional<double> poe_power, bool port_poe) {
    if (poe_enable) {
        // NaN fails the comparison and shows "on", like a reading of 0.
        if (poe_power && *poe_power > 0 && std::isfinite(*poe_power)) {
            char buffer[400];
            const auto end =
                std::to_chars(buffer, buffer + sizeof buffer, *poe_power, std::chars_format::fixed, 1);
            // The reading is printed fixed with one decimal, so 4.56 gives "4.6W".
            return std::string(buffer, end.ptr) + "W";
        }
        return "on";
    }
    return port_poe ? "off" : "-";
}

std::string poe_text(const api::PortEntry& port) {
    return poe_text(port.poe_enable, port.poe_power, port.port_poe);
}

PortAttachment port_attachment(const api::PortEntry& port) {
    PortAttachment attachment;
    if (!port.last_connection) return attachment;
    const api::LastConnection& last = *port.last_connection;
    if (last.mac) attachment.last_seen_mac = format_mac(*last.mac);
    attachment.connected = last.connected;
    // attached_mac is set only when connected is true and a MAC was given. connected is copied
    // even without a MAC, so a caller can tell "not connected" from "not reported".
    if (last.connected.value_or(false) && attachment.last_seen_mac)
        attachment.attached_mac = attachment.last_seen_mac;
    return attachment;
}

}  // namespace quarn::commands
