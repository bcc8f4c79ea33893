/*
 * Builds the single-port view of `ports show` and the cycle prompt's detail: either a JSON object
 * of every known port field or labelled text lines. find_port turns the API's pointer lookup into
 * a NotFound error that names the port and the device. Both views take the device labels from
 * device_labels with "-" as the fallback name, and the client from port_attachment, so JSON and
 * text agree on what is attached.
 */
#include "commands/ports_detail.hpp"

#include <charconv>
#include <cmath>
#include <functional>
#include <optional>

#include "api/types/mac.hpp"
#include "commands/detail_view.hpp"
#include "commands/json_values.hpp"
#include "commands/ports_table_cells.hpp"
#include "commands/ports_table_rows.hpp"
#include "output/style.hpp"
#include "output/text.hpp"

namespace quarn::commands {
namespace {

// The value is printed fixed with two decimals, so 53.456 gives "53.46".
std::string two_decimals(double value) {
    char buffer[400];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return std::string(buffer, end.ptr);
}

// Absent text shows as "-". Present text passes through sanitize_text before it reaches the
// terminal.
std::string safe_or_dash(const std::optional<std::string>& text) {
    return text ? sanitize_text(*text) : std::string("-");
}

// A known attached MAC wins. Otherwise the last seen MAC is shown with its state: connected false
// gives "- (last seen X)", and connected unreported gives "unknown (last seen X)". No MAC at all
// gives "-". Connected true with a MAC never reaches the second branch, because port_attachment
// then sets attached_mac.
std::string attached_text(const PortAttachment& attachment) {
    if (attachment.attached_mac) return sanitize_text(*attachment.attached_mac);
    if (attachment.last_seen_mac) {
        const std::string seen = sanitize_text(*attachment.last_seen_mac);
        if (attachment.connected.has_value() && !*attachment.connected) return "- (last seen " + seen + ")";
        if (!attachment.connected.has_value()) return "unknown (last seen " + seen + ")";
    }
    return "-";
}

}  // namespace

std::expected<std::reference_wrapper<const api::PortEntry>, ApiError> find_port(const api::DeviceWithPorts& device,
                                                                               std::uint32_t port_idx) {
    if (const api::PortEntry* port = api::find_port(device, port_idx)) return std::cref(*port);
    // With no device MAC, the message reads e.g. "Port 7 on device".
    const std::string where = device.mac ? format_mac(*device.mac) : std::string("device");
    return std::unexpected(api_error::NotFound{"Port " + std::to_string(port_idx) + " on " + where});
}

nlohmann::json port_detail_json(const api::DeviceWithPorts& device, const api::PortEntry& port) {
    const DeviceLabels labels = device_labels(device, "-");
    const PortAttachment attachment = port_attachment(port);
    // Optional fields become null rather than being dropped, so every key below is present in each
    // object. Floating readings go through finite_or_null.
    return nlohmann::json{
        {"attached_connected", or_null(attachment.connected)},
        {"attached_last_seen_mac", or_null(attachment.last_seen_mac)},
        {"attached_mac", or_null(attachment.attached_mac)},
        {"autoneg", or_null(port.autoneg)},
        {"device_mac", labels.mac},
        {"device_name", labels.name},
        {"enable", or_null(port.enable)},
        {"full_duplex", port.full_duplex},
        {"is_uplink", or_null(port.is_uplink)},
        {"media", or_null(port.media)},
        {"name", or_null(port.name)},
        {"poe_class", or_null(port.poe_class)},
        {"poe_current", finite_or_null(port.poe_current)},
        {"poe_enable", port.poe_enable},
        {"poe_good", or_null(port.poe_good)},
        {"poe_mode", or_null(port.poe_mode)},
        {"poe_power", finite_or_null(port.poe_power)},
        {"poe_voltage", finite_or_null(port.poe_voltage)},
        {"port_idx", or_null(port.port_idx)},
        {"port_poe", port.port_poe},
        {"rx_bytes", or_null(port.rx_bytes)},
        {"rx_errors", or_null(port.rx_errors)},
        {"speed", or_null(port.speed)},
        {"stp_state", or_null(port.stp_state)},
        {"tx_bytes", or_null(port.tx_bytes)},
        {"tx_errors", or_null(port.tx_errors)},
        {"up", port.up},
    };
}

std::string port_detail_text(const api::DeviceWithPorts& device, const api::PortEntry& port, std::uint32_t port_idx,
                             bool styled) {
    const DeviceLabels labels = device_labels(device, "-");
    // The title uses the requested port_idx, not the entry's own port_idx field, which may be
    // absent.
    const std::string title =
        "Port " + std::to_string(port_idx) + " on " + sanitize_text(labels.name) + " (" + sanitize_text(labels.mac) + ")";
    std::string text = (styled ? styled_bold(title) : title) + "\n";
    const auto line = [&](std::string_view label, std::string_view value) {
        text += detail_line(styled, "  ", label, value);
        text += "\n";
    };
    line("Name:     ", safe_or_dash(port.name));
    line("Link:     ", port.up ? "up" : "down");
    line("Speed:    ", speed_text(port));
    line("Media:    ", safe_or_dash(port.media));
    // Ports without PoE get "not supported" here instead of poe_text's "-".
    line("PoE:      ", port.port_poe ? poe_text(port) : std::string("not supported"));
    if (port.port_poe) {
        line("PoE mode: ", safe_or_dash(port.poe_mode));
        line("PoE class:", safe_or_dash(port.poe_class));
        // Voltage and current lines appear only when a reading exists; a current of 0.5 gives
        // "0.50 mA".
        if (port.poe_voltage) line("Voltage:  ", two_decimals(*port.poe_voltage) + " V");
        if (port.poe_current) line("Current:  ", two_decimals(*port.poe_current) + " mA");
    }
    line("Attached: ", attached_text(port_attachment(port)));
    return text;
}

}  // namespace quarn::commands
