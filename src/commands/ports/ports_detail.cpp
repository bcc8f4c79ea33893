/*
 * Shows one port of one device for `ports show`, as a JSON object or as text. find_port returns a
 * reference into the device record, so the device must outlive the result. write_port_detail fills
 * the fields by their position in port_detail_keys. port_detail_text builds one aligned line per
 * field through a local lambda, with PoE sub-lines only for PoE ports. Both views read the
 * attached client through port_attachment, and the text view passes controller strings through
 * sanitize_text.
 */
#include "commands/ports/ports_detail.hpp"

#include <charconv>
#include <cmath>
#include <functional>
#include <optional>

#include "api/types/mac.hpp"
#include "api/types/port_list.hpp"
#include "commands/ports/ports_table_cells.hpp"
#include "commands/ports/ports_table_rows.hpp"
#include "commands/shared/detail_view.hpp"
#include "commands/shared/json_values.hpp"
#include "output/style.hpp"
#include "output/text.hpp"

namespace quarn::commands {
namespace {

// The value is rounded to two decimals, so 48.3 becomes "48.30"; it is used for the PoE voltage
// and current lines.
std::string two_decimals(double value) {
    char buffer[400];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return std::string(buffer, end.ptr);
}

std::string safe_or_dash(const std::optional<std::string>& text) {
    return text ? sanitize_text(*text) : std::string("-");
}

// The MAC of a current attachment wins. Otherwise a last-seen MAC is shown with "-" when the port
// is known to be disconnected, or with "unknown" when the flag is absent. A last-seen MAC with
// `connected` true and no attached MAC gives "-".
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

std::expected<std::reference_wrapper<const api::PortEntry>, ApiError> find_port(
    const api::DeviceWithPorts& device, std::uint32_t port_idx) {
    // The reference points into `device`, so it stays valid only as long as the caller's device
    // record does.
    if (const api::PortEntry* port = api::find_port(device, port_idx)) return std::cref(*port);
    const std::string where = device.mac ? format_mac(*device.mac) : std::string("device");
    return std::unexpected(api_error::NotFound{"Port " + std::to_string(port_idx) + " on " + where});
}

namespace {

// The keys are in alphabetical order, and write_port_detail addresses each one by its index here.
// Adding or removing a key therefore shifts every later index in write_port_detail.
const JsonKeys& port_detail_keys() {
    static const JsonKeys keys{"attached_connected",
                               "attached_last_seen_mac",
                               "attached_mac",
                               "autoneg",
                               "device_mac",
                               "device_name",
                               "enable",
                               "full_duplex",
                               "is_uplink",
                               "media",
                               "name",
                               "poe_class",
                               "poe_current",
                               "poe_enable",
                               "poe_good",
                               "poe_mode",
                               "poe_power",
                               "poe_voltage",
                               "port_idx",
                               "port_poe",
                               "rx_bytes",
                               "rx_errors",
                               "speed",
                               "stp_state",
                               "tx_bytes",
                               "tx_errors",
                               "up"};
    return keys;
}

}  // namespace

void write_port_detail(JsonWriter& json, const api::DeviceWithPorts& device, const api::PortEntry& port) {
    const api::DeviceLabels labels = api::device_labels(device, "-");
    const PortAttachment attachment = port_attachment(port);
    JsonObject object(json, port_detail_keys());
    // Each index must equal the position of the matching key in port_detail_keys. For example, 4
    // is "device_mac" and 26 is "up".
    object.field(0, attachment.connected);
    object.field(1, attachment.last_seen_mac);
    object.field(2, attachment.attached_mac);
    object.field(3, port.autoneg);
    object.field(4, labels.mac);
    object.field(5, labels.name);
    object.field(6, port.enable);
    object.field(7, port.full_duplex);
    object.field(8, port.is_uplink);
    object.field(9, port.media);
    object.field(10, port.name);
    object.field(11, port.poe_class);
    object.field(12, port.poe_current);
    object.field(13, port.poe_enable);
    object.field(14, port.poe_good);
    object.field(15, port.poe_mode);
    object.field(16, port.poe_power);
    object.field(17, port.poe_voltage);
    object.field(18, port.port_idx);
    object.field(19, port.port_poe);
    object.field(20, port.rx_bytes);
    object.field(21, port.rx_errors);
    object.field(22, port.speed);
    object.field(23, port.stp_state);
    object.field(24, port.tx_bytes);
    object.field(25, port.tx_errors);
    object.field(26, port.up);
}

nlohmann::json port_detail_json(const api::DeviceWithPorts& device, const api::PortEntry& port) {
    // The same writer as `ports show --json`, so the value and the printed JSON cannot drift
    // apart.
    return written_value([&](JsonWriter& json) { write_port_detail(json, device, port); });
}

std::string port_detail_text(const api::DeviceWithPorts& device, const api::PortEntry& port,
                             std::uint32_t port_idx, bool styled) {
    const api::DeviceLabels labels = api::device_labels(device, "-");
    // The title uses the index the user asked for, not the port's own port_idx field.
    const std::string title = "Port " + std::to_string(port_idx) + " on " + sanitize_text(labels.name) +
                              " (" + sanitize_text(labels.mac) + ")";
    std::string text = (styled ? styled_bold(title) : title) + "\n";
    const auto line = [&](std::string_view label, std::string_view value) {
        text += detail_line(styled, "  ", label, value);
        text += "\n";
    };
    // The labels are padded to ten characters so the values line up in one column.
    line("Name:     ", safe_or_dash(port.name));
    line("Link:     ", port.up ? "up" : "down");
    line("Speed:    ", speed_text(port));
    line("Media:    ", safe_or_dash(port.media));
    line("PoE:      ", port.port_poe ? poe_text(port) : std::string("not supported"));
    // The mode, class, voltage and current lines appear only for PoE-capable ports. Voltage and
    // current are left out entirely when absent, rather than shown as "-".
    if (port.port_poe) {
        line("PoE mode: ", safe_or_dash(port.poe_mode));
        line("PoE class:", safe_or_dash(port.poe_class));
        if (port.poe_voltage) line("Voltage:  ", two_decimals(*port.poe_voltage) + " V");
        if (port.poe_current) line("Current:  ", two_decimals(*port.poe_current) + " mA");
    }
    line("Attached: ", attached_text(port_attachment(port)));
    return text;
}

}  // namespace quarn::commands
