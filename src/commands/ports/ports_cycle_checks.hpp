// `ports cycle`: whether a port's PoE supply can be power-cycled at all, and the two lines that
// show what is on the port before the question.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "api/client/api_error.hpp"
#include "api/types/port_records.hpp"

namespace quarn::commands {

// Success, or Conflict from the first failing check: no PoE on the port, PoE switched off
// ("off" exactly), or no power flowing now. `device` is the device's MAC text (formatted here).
std::expected<void, ApiError> check_poe_cycle(const api::PortEntry& port, std::string_view device);

// "Port {n} on {device} ({mac})\n  attached: {client}  •  {power}  •  {class}".
std::string cycle_detail_text(const api::DeviceWithPorts& device, const api::PortEntry& port);

}  // namespace quarn::commands
