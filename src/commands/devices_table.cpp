/*
 * Renders integration devices as a text table or as JSON rows, then reports a count on the status
 * channel. Name and Model are sized to their longest cell. MAC, IP and State have fixed widths,
 * and Firmware is last with width 0, so it is not padded. In the table the MAC is reformatted with
 * format_mac, while the JSON rows keep the controller's text.
 */
#include "commands/devices_table.hpp"

#include <string_view>
#include <vector>

#include "api/types/mac.hpp"
#include "commands/cell_text.hpp"
#include "commands/devices_rows.hpp"
#include "output/json_writer.hpp"
#include "output/print.hpp"
#include "output/table.hpp"

namespace quarn::commands {

namespace {

constexpr std::size_t mac_width = 19;
constexpr std::size_t ip_width = 15;
constexpr std::size_t state_width = 10;

}  // namespace

std::string devices_table_text(std::span<const api::Device> devices, bool colour) {
    std::vector<std::string> names;
    std::vector<std::string> models;
    names.reserve(devices.size());
    models.reserve(devices.size());
    for (const auto& device : devices) {
        names.push_back(cell_text(device.name));
        models.push_back(cell_text(device.model));
    }
    // Widths in terminal columns, so non-ASCII names stay aligned.
    const std::size_t n = column_width(std::span<const std::string>(names), 4);
    const std::size_t m = column_width(std::span<const std::string>(models), 5);

    TextLines lines;
    lines.add(format_header({{"Name", n + 2},
                             {"Model", m + 2},
                             {"MAC", mac_width},
                             {"IP", ip_width},
                             {"State", state_width},
                             {"Firmware", 0}},
                            colour));
    // The rule spans n+2 and m+2 plus the fixed 19, 15 and 10, which is n+m+48, and ten more
    // columns. For example, with n=10 and m=8 it is 76 dashes.
    lines.add(format_rule(n + m + 58, colour));
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const api::Device& device = devices[i];
        // Names are read from the vectors filled above, whose index i matches the device index. A
        // device without a MAC shows "-".
        lines.add(format_cells({{names[i], n + 1, Style::Bold},
                                {models[i], m + 2},
                                {device.mac_address ? format_mac(*device.mac_address) : "-", mac_width, Style::Dim},
                                {cell_text(device.ip_address), ip_width},
                                {cell_text(device.state), state_width},
                                {cell_text(device.firmware_version), 0}},
                               colour, " "));
    }
    return lines.text();
}

// The closing line uses count, not devices.size(), so a caller can report a total other than the
// number of rows printed. That line is skipped when the data write fails.
WriteResult print_devices(std::span<const api::Device> devices, std::size_t count, const OutputContext& context) {
    const WriteResult written = is_json_mode(context) ? print_json(device_rows_plain(devices))
                                                      : print_data(devices_table_text(devices, stdout_is_terminal()));
    if (!written) return written;
    print_status(context, "\n" + std::to_string(count) + " devices");
    return {};
}

}  // namespace quarn::commands
