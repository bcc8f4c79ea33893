/*
 * Decides whether a port's PoE supply may be power-cycled, and builds the summary shown before the
 * user is asked to confirm. check_poe_cycle runs its three tests in a fixed order and returns a
 * Conflict at the first one that fails, so a port without PoE reports that before its mode or
 * power state is looked at. cycle_detail_text passes every text that comes from the controller
 * through sanitize_text before it is shown.
 */
#include "commands/ports/ports_cycle_checks.hpp"

#include <charconv>

#include "api/types/mac.hpp"
#include "output/text.hpp"

namespace quarn::commands {
namespace {

// A port with no index is shown as "?" in error texts and the summary.
std::string index_text(const api::PortEntry& port) {
    return port.port_idx ? std::to_string(*port.port_idx) : std::string("?");
}

std::string power_text(const std::optional<double>& watts) {
    // Absent, zero, negative and NaN all read "0 W", because NaN fails `> 0`.
    if (!watts || !(*watts > 0)) return "0 W";
    char buffer[400];
    // Fixed notation with two decimals, so 3.456 becomes "3.46" and 7 becomes "7.00".
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, *watts, std::chars_format::fixed, 2);
    return std::string(buffer, end.ptr) + " W";
}

}  // namespace

std::expected<void, ApiError> check_poe_cycle(const api::PortEntry& port, std::string_view device) {
    const std::string p = index_text(port);
    const std::string d = format_mac(device);
    if (!port.port_poe) {
        return std::unexpected(api_error::Conflict{"Port " + p + " on " + d +
                                                   " does not support PoE. Run `quarn ports list " + d +
                                                   "` to see PoE-capable ports."});
    }
    if (port.poe_mode && *port.poe_mode == "off") {
        return std::unexpected(api_error::Conflict{"PoE is administratively disabled on port " + p + " of " +
                                                   d + " (poe_mode=off)"});
    }
    if (!port.poe_enable) {
        return std::unexpected(
            api_error::Conflict{"Port " + p + " on " + d +
                                " is not currently delivering PoE (poe_enable=false), so there is "
                                "no power to cycle."});
    }
    return {};
}

std::string cycle_detail_text(const api::DeviceWithPorts& device, const api::PortEntry& port) {
    // Written to the terminal before the question: controller texts are made safe.
    const std::string label = device.name    ? sanitize_text(*device.name)
                              : device.model ? sanitize_text(*device.model)
                                             : std::string("-");
    const std::string mac = device.mac ? sanitize_text(format_mac(*device.mac)) : std::string("-");
    std::string attached = "nothing attached";
    // Only a connection that is marked connected and has a MAC counts; an absent `connected` flag
    // is read as false by value_or.
    if (const auto& last = port.last_connection; last && last->connected.value_or(false) && last->mac) {
        attached = sanitize_text(format_mac(*last->mac));
    }
    const std::string poe_class = port.poe_class ? sanitize_text(*port.poe_class) : std::string("-");
    return "Port " + index_text(port) + " on " + label + " (" + mac + ")\n  attached: " + attached +
           "  \u2022  " + power_text(port.poe_power) + "  \u2022  " + poe_class;
}

}  // namespace quarn::commands
