/*
 * Prints port rows as an aligned table on the data stream and a port count on standard error.
 * print_port_table does the work from a PortTable. The plain form never has a Connected column,
 * while the find form always shows the Device column and adds Connected from a per-row flag
 * vector. Colour is used only when standard output is a terminal.
 */
#include "commands/ports_table.hpp"

#include <string>

#include "api/types/display.hpp"
#include "commands/ports_table_cells.hpp"
#include "output/print.hpp"
#include "output/table.hpp"

namespace quarn::commands {

namespace {

constexpr std::size_t rule_length = 70;  // the seven port columns and their gaps, less 2

std::string optional_number(const std::optional<std::uint32_t>& value) {
    return value ? std::to_string(*value) : std::string("-");
}

std::string optional_bytes(const std::optional<std::uint64_t>& value) {
    return value ? format_bytes(*value) : std::string("-");
}

}  // namespace

// The width is column_width over every row's device name, with 6 passed (the length of "Device"),
// plus 2 for the gap to the next column.
std::size_t device_column_width(std::span<const PortRow> rows) {
    std::vector<std::string_view> names;
    names.reserve(rows.size());
    for (const auto& row : rows) names.push_back(row.device_name);
    return column_width(std::span<const std::string_view>(names), 6) + 2;
}

WriteResult print_port_table(const PortTable& table) {
    const bool colour = stdout_is_terminal();

    std::vector<Cell> header;
    if (table.show_device) header.push_back({"Device", table.device_width});
    header.insert(header.end(), {{"Port", 6},
                                 {"Name", 16},
                                 {"Link", 6},
                                 {"Speed", 10},
                                 {"PoE", 8},
                                 {"TX", 10, Style::Plain, Align::Right},
                                 {"RX", 10, Style::Plain, Align::Right}});
    // With the Device column, the rule grows by that column's width. Connected adds 10: its 9
    // columns and one gap. E.g. device_width 20 with Connected gives 70 + 20 + 10 = 100.
    std::size_t rule = rule_length + (table.show_device ? table.device_width : 0);
    if (table.connected) {
        header.push_back({"Connected", 9});
        rule += 10;
    }

    TextLines lines;
    lines.add(format_header(header, colour));
    lines.add(format_rule(rule, colour));

    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const PortRow& row = table.rows[i];
        const api::PortEntry& port = *row.port;
        std::vector<Cell> cells;
        if (table.show_device) cells.push_back({row.device_name, table.device_width});
        cells.push_back({optional_number(port.port_idx), 5});
        cells.push_back({port.name ? *port.name : std::string("-"), 16});
        cells.push_back({port.up ? "up" : "down", 6, port.up ? Style::Green : Style::Dim});
        cells.push_back({speed_text(port), 10});
        cells.push_back({poe_text(port), 8});
        cells.push_back({optional_bytes(port.tx_bytes), 10, Style::Plain, Align::Right});
        cells.push_back({optional_bytes(port.rx_bytes), 10, Style::Plain, Align::Right});
        if (table.connected) {
            // Rows beyond the end of the flag vector show "-" rather than reading past it.
            const bool yes = i < table.connected->size() && (*table.connected)[i];
            cells.push_back({yes ? "yes" : "-", 9, yes ? Style::Green : Style::Dim});
        }
        lines.add(format_cells(cells, colour, " "));
    }

    // A failed data write returns at once, so no count is printed after it.
    if (auto written = print_data(lines.text()); !written) return written;
    if (!table.quiet) {
        // The count is the caller's, not rows.size(): 1 gives "1 port", and 0 or 2 give "0 ports"
        // or "2 ports".
        write_stderr("\n" + std::to_string(table.count) + (table.count == 1 ? " port\n" : " ports\n"));
    }
    return {};
}

WriteResult print_port_table_plain(std::span<const PortRow> rows, std::size_t count, bool show_device,
                                   std::size_t device_width, const OutputContext& context) {
    // nullptr for connected leaves the Connected column out.
    return print_port_table(PortTable{rows, count, show_device, device_width, nullptr, context.quiet});
}

WriteResult print_port_find_table(std::span<const PortRow> rows, std::size_t count, std::size_t device_width,
                                  const std::vector<bool>& connected, const OutputContext& context) {
    return print_port_table(PortTable{rows, count, true, device_width, &connected, context.quiet});
}

}  // namespace quarn::commands
