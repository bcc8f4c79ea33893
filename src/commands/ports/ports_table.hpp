// The text port table of `ports list`, `devices ports` and `ports find`: columns Device (when
// asked), Port, Name, Link, Speed, PoE, TX, RX and, for `ports find`, Connected; the count line
// "\n{} port(s)" on standard error unless quiet.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "commands/ports/ports_table_rows.hpp"
#include "output/output_context.hpp"
#include "output/streams.hpp"

namespace quarn::commands {

// The widest device label of the ports in terminal columns (at least 6), plus 2; 8 for no ports.
std::size_t device_column_width(const api::PortList& list, std::span<const api::ListedPort> ports);

struct PortTable {
    const api::PortList& list;
    std::span<const api::ListedPort> ports;
    std::size_t count = 0;  // the number printed in the count line
    bool show_device = false;
    std::size_t device_width = 8;
    const std::vector<bool>* connected = nullptr;  // one flag per row: adds the Connected column
    bool quiet = false;
};

// The table on standard output (colour when standard output is a terminal), then the count line.
[[nodiscard]] WriteResult print_port_table(const PortTable& table);

[[nodiscard]] WriteResult print_port_table_plain(const api::PortList& list,
                                                 std::span<const api::ListedPort> ports, std::size_t count,
                                                 bool show_device, std::size_t device_width,
                                                 const OutputContext& context);

[[nodiscard]] WriteResult print_port_find_table(const api::PortList& list,
                                                std::span<const api::ListedPort> ports, std::size_t count,
                                                std::size_t device_width, const std::vector<bool>& connected,
                                                const OutputContext& context);

}  // namespace quarn::commands
