/*
 * Runs `ports list`. It fetches one device by MAC or every device, flattens them into port rows,
 * and prints one page of those rows as a JSON list envelope or as a plain table.
 */
#include <algorithm>
#include <span>
#include <vector>

#include "api/client/legacy_calls.hpp"
#include "api/client/request.hpp"
#include "commands/ports.hpp"
#include "commands/ports_table.hpp"
#include "commands/ports_table_rows.hpp"
#include "output/print.hpp"

namespace quarn::commands {

PortsResult ports_list(const cli::PortsCommand::List& args, PortsRun& run) {
    std::vector<api::DeviceWithPorts> devices;
    if (args.mac) {
        auto device = get_device_by_mac(run.api, *args.mac);
        if (!device) return std::unexpected(device.error());
        devices.push_back(std::move(*device));
    } else {
        auto all = legacy_get<api::DeviceWithPorts>(run.api, "/stat/device");
        if (!all) return std::unexpected(all.error());
        devices = std::move(*all);
    }

    // The rows point into `devices`, so `devices` must stay unchanged while rows and page are in
    // use.
    const auto rows = flatten_all_port_rows(devices);
    const std::size_t total = rows.size();
    // Clamping keeps subspan in range. With 10 rows, offset 15 gives an empty page, and offset 4
    // with limit 20 gives rows 4 to 9.
    const std::size_t start = std::min(args.offset, total);
    const std::span<const PortRow> page =
        std::span<const PortRow>(rows).subspan(start, std::min(args.limit, total - start));

    if (is_json_mode(run.output)) {
        // The envelope carries the requested limit and offset together with the unpaged total.
        auto written = print_json(list_envelope(port_list_rows(page, run.fields), args.limit, args.offset, total));
        if (!written) return std::unexpected(written.error());
        return {};
    }
    // The Device column is as wide as the widest device of all rows, so paging keeps it.
    auto written = print_port_table_plain(page, page.size(), !args.mac.has_value(), device_column_width(rows),
                                          run.output);
    if (!written) return std::unexpected(written.error());
    return {};
}

}  // namespace quarn::commands
