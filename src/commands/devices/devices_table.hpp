// The output of a list of integration devices: the devices table (text) or a bare JSON array
// of all six keys, then the count line "\n{} devices" on standard error unless quiet.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "api/types/device_records.hpp"
#include "output/output_context.hpp"
#include "output/streams.hpp"
#include "output/table.hpp"

namespace quarn::commands {

// The table's lines (header, rule, one line per device), each ended by a line feed.
void write_devices_table(TableWriter& table, std::span<const api::Device> devices, bool colour);

// The same lines joined by line feeds (no final one); colour as asked.
std::string devices_table_text(std::span<const api::Device> devices, bool colour);

// In the mode of the context; `count` is the number the count line shows.
[[nodiscard]] WriteResult print_devices(std::span<const api::Device> devices, std::size_t count,
                                        const OutputContext& context);

}  // namespace quarn::commands
