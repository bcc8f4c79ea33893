/*
 * Renders one legacy device either as a JSON object built key by key, with null for absent values,
 * or as a titled block of label lines. In the text block, controller values are sanitized for the
 * terminal.
 */
#include "commands/devices_detail.hpp"

#include "api/types/display.hpp"
#include "api/types/mac.hpp"
#include "commands/cell_text.hpp"
#include "commands/detail_view.hpp"
#include "commands/json_values.hpp"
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

nlohmann::json device_detail_json(const api::LegacyDevice& device) {
    nlohmann::json object = nlohmann::json::object();
    // firmware and version are both taken from device.version. nlohmann::json objects keep their
    // keys sorted, so insertion order does not change the output.
    object["firmware"] = or_null(device.version);
    object["ip"] = or_null(device.ip);
    object["mac"] = or_null(device.mac);
    object["model"] = or_null(device.model);
    object["name"] = or_null(device.name);
    object["num_sta"] = or_null(device.num_sta);
    // State is the word for the code, so this key is always a string and never null.
    object["state"] = std::string(api::legacy_device_state_word(device.state));
    object["uptime"] = or_null(device.uptime);
    object["version"] = or_null(device.version);
    return object;
}

std::string device_detail_text(const api::LegacyDevice& device, bool colour) {
    // A missing name gives the title "Device". A present name is sanitized like the values.
    const std::string title = sanitize_text(device.name ? *device.name : std::string("Device"));

    TextLines lines;
    lines.add(colour ? styled_bold(title) : title);
    lines.add(value_line(colour, "Model:   ", cell_text(device.model)));
    lines.add(value_line(colour, "MAC:     ", device.mac ? format_mac(*device.mac) : "-"));
    lines.add(value_line(colour, "IP:      ", cell_text(device.ip)));
    lines.add(value_line(colour, "State:   ", api::legacy_device_state_word(device.state)));
    // These three lines appear only when the value is present. A client count of zero still shows,
    // because only presence is tested.
    if (device.version) lines.add(value_line(colour, "Firmware:", *device.version));
    if (device.uptime) lines.add(value_line(colour, "Uptime:  ", format_uptime(*device.uptime)));
    if (device.num_sta) lines.add(value_line(colour, "Clients: ", std::to_string(*device.num_sta)));
    return lines.text();
}

}  // namespace quarn::commands
