/*
 * Searches port_table in order; a port without port_idx never matches, and null comes back when
 * nothing does.
 */
#include "api/types/port_records.hpp"

#include <algorithm>

namespace quarn::api {

const PortEntry* find_port(const DeviceWithPorts& device, std::uint32_t port_idx) {
    auto it =
        std::ranges::find_if(device.port_table, [&](const PortEntry& p) { return p.port_idx == port_idx; });
    return it == device.port_table.end() ? nullptr : &*it;
}

}  // namespace quarn::api
