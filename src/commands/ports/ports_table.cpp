/*
 * Draws the text port table. write_port_table builds the header cells and a rule, then one row of
 * cells per port. The Device and Connected columns are added only when the PortTable asks for
 * them, and the rule grows with them. device_column_width measures device labels in terminal
 * columns. print_port_table writes the table to standard output and the port count to standard
 * error, so the table can be piped on its own. The two wrappers differ only in the Device setting
 * and the Connected flags they pass.
 */
#include "commands/ports/ports_table.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "api/types/display.hpp"
#include "base/try.hpp"
#include "commands/ports/ports_table_cells.hpp"
#include "output/print.hpp"
#include "output/table.hpp"

namespace quarn::commands {

namespace {

// The columns are 6+16+6+10+8+10+10 = 66 wide, and the six gaps make 72. Less 2 gives 70.
constexpr std::size_t rule_length = 70;  // the seven port columns and their gaps, less 2

std::string optional_number(const std::optional<std::uint32_t>& value) {
    return value ? std::to_string(*value) : std::string("-");
}

std::string optional_bytes(const std::optional<std::uint64_t>& value) {
    return value ? format_bytes(*value) : std::string("-");
}

void write_port_table(TableWriter& out, const PortTable& table, bool colour) {
    std::vector<CellView> header;
    if (table.show_device) header.push_back({"Device", table.device_width});
    header.insert(header.end(), {{"Port", 6},
                                 {"Name", 16},
                                 {"Link", 6},
                                 {"Speed", 10},
                                 {"PoE", 8},
                                 {"TX", 10, Style::Plain, Align::Right},
                                 {"RX", 10, Style::Plain, Align::Right}});
    // Example: with a 12-wide Device column and Connected, the rule is 70 + 12 + 10 = 92.
    // Connected adds its width of 9 plus one gap.
    std::size_t rule = rule_length + (table.show_device ? table.device_width : 0);
    if (table.connected) {
        header.push_back({"Connected", 9});
        rule += 10;
    }
    out.header(header, colour);
    out.rule(rule, colour);

    std::vector<CellView> cells;
    cells.reserve(header.size());
    for (std::size_t i = 0; i < table.ports.size(); ++i) {
        const api::ListedPort& port = table.ports[i];
        const std::string number = optional_number(port.port_idx());
        const std::string speed = speed_text(port.up(), port.speed(), port.full_duplex());
        const std::string poe = poe_text(port.poe_enable(), port.poe_power(), port.port_poe());
        const std::string tx = optional_bytes(port.tx_bytes());
        const std::string rx = optional_bytes(port.rx_bytes());
        cells.clear();
        if (table.show_device) cells.push_back({table.list.device_name(port), table.device_width});
        cells.push_back({number, 5});
        cells.push_back({table.list.text(port.name).value_or("-"), 16});
        // The link and Connected cells keep their filling spaces outside the colour.
        cells.push_back({port.up() ? "up" : "down", 6, port.up() ? Style::Green : Style::Dim, Align::Left,
                         Fill::OutsideStyle});
        cells.push_back({speed, 10});
        cells.push_back({poe, 8});
        cells.push_back({tx, 10, Style::Plain, Align::Right});
        cells.push_back({rx, 10, Style::Plain, Align::Right});
        if (table.connected) {
            // A row with no flag, because the vector is shorter than the table, shows "-".
            const bool yes = i < table.connected->size() && (*table.connected)[i];
            cells.push_back(
                {yes ? "yes" : "-", 9, yes ? Style::Green : Style::Dim, Align::Left, Fill::OutsideStyle});
        }
        out.row(cells, colour, " ");
    }
}

}  // namespace

std::size_t device_column_width(const api::PortList& list, std::span<const api::ListedPort> ports) {
    std::size_t width = 6;
    const api::ListedPort* last = nullptr;
    for (const auto& port : ports) {
        // The ports of one device show the same label: measured once.
        if (last != nullptr && last->device == port.device) continue;
        last = &port;
        width = std::max(width, cell_width(list.device_name(port)));
    }
    // Example: the labels "core" and "office-switch" give max(6, 4, 13) + 2 = 15. With no ports
    // the result is 6 + 2 = 8.
    return width + 2;
}

WriteResult print_port_table(const PortTable& table) {
    const bool colour = stdout_is_terminal();
    QUARN_TRY_VOID(print_table([&](TableWriter& out) { write_port_table(out, table, colour); }));
    if (!table.quiet) {
        // The number comes from table.count, not from the rows drawn. It reads "1 port" or "N
        // ports".
        write_stderr("\n" + std::to_string(table.count) + (table.count == 1 ? " port\n" : " ports\n"));
    }
    return {};
}

WriteResult print_port_table_plain(const api::PortList& list, std::span<const api::ListedPort> ports,
                                   std::size_t count, bool show_device, std::size_t device_width,
                                   const OutputContext& context) {
    // A null Connected pointer leaves out the Connected column.
    return print_port_table(PortTable{list, ports, count, show_device, device_width, nullptr, context.quiet});
}

WriteResult print_port_find_table(const api::PortList& list, std::span<const api::ListedPort> ports,
                                  std::size_t count, std::size_t device_width,
                                  const std::vector<bool>& connected, const OutputContext& context) {
    // `ports find` always shows the Device column, since its ports can come from any device.
    return print_port_table(PortTable{list, ports, count, true, device_width, &connected, context.quiet});
}

}  // namespace quarn::commands
