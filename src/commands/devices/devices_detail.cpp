/*
 * Renders one legacy device for `devices show`, either as a JSON object or as a titled block of
 * label lines. The JSON path writes through a JsonObject bound to a fixed key list and fills
 * fields by index. device_detail_json reads the writer's text back into a value. The text path
 * passes every controller value through sanitize_text before it reaches the terminal.
 */
#include "commands/devices/devices_detail.hpp"

#include "api/types/display.hpp"
#include "api/types/mac.hpp"
#include "commands/shared/cell_text.hpp"
#include "commands/shared/detail_view.hpp"
#include "commands/shared/json_values.hpp"
#include "output/style.hpp"
#include "output/table.hpp"
#include "output/text.hpp"

namespace quarn::commands {

namespace {

// Values come from the controller: made safe for the terminal before they are shown.
std::string value_line(bool colour, std::string_view label, std::string_view value) {
    return detail_line(colour, "  ", label, sanitize_text(value));
}

}  // namespace

void write_device_detail(JsonWriter& json, const api::LegacyDevice& device) {
    // The keys are in alphabetical order, and the field indices below refer to this list. Both
    // firmware (0) and version (8) are filled from device.version.
    static const JsonKeys keys{"firmware", "ip",    "mac",    "model",  "name",
                               "num_sta",  "state", "uptime", "version"};
    JsonObject object(json, keys);
    object.field(0, device.version);
    object.field(1, device.ip);
    object.field(2, device.mac);
    object.field(3, device.model);
    object.field(4, device.name);
    object.field(5, device.num_sta);
    // The state is written as its word, never as the raw code.
    object.field(6, api::legacy_device_state_word(device.state));
    object.field(7, device.uptime);
    object.field(8, device.version);
}

nlohmann::json device_detail_json(const api::LegacyDevice& device) {
    return written_value([&](JsonWriter& json) { write_device_detail(json, device); });
}

std::string device_detail_text(const api::LegacyDevice& device, bool colour) {
    // A missing name gives the title "Device". A present name is sanitized just like the values.
    const std::string title = sanitize_text(device.name ? *device.name : std::string("Device"));

    TextLines lines;
    lines.add(colour ? styled_bold(title) : title);
    lines.add(value_line(colour, "Model:   ", cell_text(device.model)));
    lines.add(value_line(colour, "MAC:     ", device.mac ? format_mac(*device.mac) : "-"));
    lines.add(value_line(colour, "IP:      ", cell_text(device.ip)));
    lines.add(value_line(colour, "State:   ", api::legacy_device_state_word(device.state)));
    // Firmware, Uptime and Clients are added only when present. Only presence is tested, so a
    // client count of zero is still shown.
    if (device.version) lines.add(value_line(colour, "Firmware:", *device.version));
    if (device.uptime) lines.add(value_line(colour, "Uptime:  ", format_uptime(*device.uptime)));
    if (device.num_sta) lines.add(value_line(colour, "Clients: ", std::to_string(*device.num_sta)));
    return lines.text();
}

}  // namespace quarn::commands
