/*
 * Runs `ports list`. It gathers the ports of one device when a MAC is given, or of every device
 * otherwise, and cuts out the page selected by offset and limit. The page is printed as a JSON
 * list envelope or as the text table, and the Device column is shown only when all devices are
 * listed.
 */
#include <algorithm>
#include <span>

#include "api/client/legacy_calls.hpp"
#include "base/try.hpp"
#include "commands/ports/ports.hpp"
#include "commands/ports/ports_table.hpp"
#include "commands/ports/ports_table_rows.hpp"
#include "output/print.hpp"

namespace quarn::commands {

PortsResult ports_list(const PortsListOptions& args, GroupRun& run) {
    api::PortList list;
    if (args.mac) {
        QUARN_TRY(const auto device, get_device_by_mac(run.api, *args.mac));
        list.add(device);
    } else {
        QUARN_TRY(list, list_device_ports(run.api));
    }

    const auto ports = list.ports();
    const std::size_t total = ports.size();
    // The offset is clamped to the total and the length to what remains. With 10 ports, offset 8
    // and limit 5, two ports are shown; with offset 12 the page is empty.
    const std::size_t start = std::min(args.offset, total);
    const auto page = ports.subspan(start, std::min(args.limit, total - start));

    if (is_json_mode(run.output)) {
        const KeyMask mask = selected_keys(port_row_keys(), run.fields);
        QUARN_TRY_VOID(print_json_document([&](JsonWriter& json) {
            // The envelope reports the total number of ports, not the size of the page.
            write_list_envelope(json, args.limit, args.offset, total,
                                [&](JsonWriter& items) { write_port_rows(items, list, page, mask); });
        }));
        return {};
    }
    // The Device column is as wide as the widest device of all rows, so paging keeps it.
    QUARN_TRY_VOID(print_port_table_plain(list, page, page.size(), !args.mac.has_value(),
                                          device_column_width(list, ports), run.output));
    return {};
}

}  // namespace quarn::commands
