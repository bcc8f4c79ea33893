/*
 * Prints integration devices as a text table or a bare JSON array, then a count line through
 * print_status. The Name and Model columns grow to their widest cell, measured in terminal
 * columns. MAC, IP and State have fixed widths, and Firmware is last with no width.
 */
#include "commands/devices/devices_table.hpp"

#include <algorithm>
#include <string_view>

#include "api/types/mac.hpp"
#include "commands/devices/devices_rows.hpp"
#include "commands/shared/cell_text.hpp"
#include "output/json_writer.hpp"
#include "output/print.hpp"
#include "output/table.hpp"

namespace quarn::commands {

namespace {

// These are fixed column widths, counted in terminal columns.
constexpr std::size_t mac_width = 19;
constexpr std::size_t ip_width = 15;
constexpr std::size_t state_width = 10;

}  // namespace

void write_devices_table(TableWriter& table, std::span<const api::Device> devices, bool colour) {
    // Widths in terminal columns, so non-ASCII names stay aligned.
    std::size_t n = 4;
    std::size_t m = 5;
    for (const auto& device : devices) {
        n = std::max(n, cell_width(cell_view(device.name)));
        m = std::max(m, cell_width(cell_view(device.model)));
    }

    table.header({{"Name", n + 2},
                  {"Model", m + 2},
                  {"MAC", mac_width},
                  {"IP", ip_width},
                  {"State", state_width},
                  {"Firmware", 0}},
                 colour);
    // The fixed columns and name/model padding add up to n+m+48, and the rule runs 10 further. For
    // example, n 4 and m 5 give a rule of 67.
    table.rule(n + m + 58, colour);
    for (const api::Device& device : devices) {
        // A missing MAC shows as "-". A present one goes through format_mac, unlike in the JSON
        // rows, which keep the controller's text.
        const std::string mac = device.mac_address ? format_mac(*device.mac_address) : std::string("-");
        table.row({{cell_view(device.name), n + 1, Style::Bold},
                   {cell_view(device.model), m + 2},
                   {mac, mac_width, Style::Dim},
                   {cell_view(device.ip_address), ip_width},
                   {cell_view(device.state), state_width},
                   {cell_view(device.firmware_version), 0}},
                  colour, " ");
    }
}

std::string devices_table_text(std::span<const api::Device> devices, bool colour) {
    return table_text([&](TableWriter& table) { write_devices_table(table, devices, colour); });
}

WriteResult print_devices(std::span<const api::Device> devices, std::size_t count,
                          const OutputContext& context) {
    const WriteResult written =
        is_json_mode(context)
            ? print_json_document([&](JsonWriter& json) { write_device_rows(json, devices); })
            : print_table(
                  [&](TableWriter& table) { write_devices_table(table, devices, stdout_is_terminal()); });
    // A failed write returns before the count line is printed.
    if (!written) return written;
    // The count line shows the caller's count rather than devices.size(). For example, the paged
    // list passes the page length.
    print_status(context, "\n" + std::to_string(count) + " devices");
    return {};
}

}  // namespace quarn::commands
