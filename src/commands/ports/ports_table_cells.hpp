// The text cells of one port in the port tables (Speed, PoE) and what is known of the client
// last seen on it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "api/types/port_records.hpp"

namespace quarn::commands {

// "down" when the link is down; "up" when up without a speed; else e.g. "1000FD" or "100HD".
std::string speed_text(bool up, std::optional<std::uint32_t> speed, bool full_duplex);
std::string speed_text(const api::PortEntry& port);

// Delivering power: "{:.1}W" when the reading is above 0, else "on"; capable but off: "off";
// no PoE: "-".
std::string poe_text(bool poe_enable, std::optional<double> poe_power, bool port_poe);
std::string poe_text(const api::PortEntry& port);

struct PortAttachment {
    std::optional<std::string> attached_mac;   // formatted; only while connected
    std::optional<std::string> last_seen_mac;  // formatted; connected or not
    std::optional<bool> connected;             // as the controller gave it
};

PortAttachment port_attachment(const api::PortEntry& port);

}  // namespace quarn::commands
