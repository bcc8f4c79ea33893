/*
 * Prints the port table of one device looked up by MAC. A device with an empty port table gets a
 * status message, and in JSON mode also an empty array. Otherwise its ports are flattened into
 * rows and printed either as JSON rows or as a plain table under a "Ports for" heading. Any lookup
 * or write error is returned as the result.
 */
#include <span>
#include <string>

#include "api/client/legacy_calls.hpp"
#include "commands/devices.hpp"
#include "commands/ports_table.hpp"
#include "commands/ports_table_rows.hpp"
#include "output/print.hpp"
#include "output/text.hpp"

namespace quarn::commands {

DevicesResult devices_ports(const cli::DevicesCommand::Ports& args, DevicesRun& run) {
    // `--live` never reaches this body: the main task's arm answers it.
    auto device = get_device_by_mac(run.api, args.mac);
    if (!device) return std::unexpected(device.error());
    const bool json = is_json_mode(run.output);

    if (device->port_table.empty()) {
        print_status(run.output, "No port table available for this device (not a switch or router)");
        // In JSON mode stdout still receives a parseable value when there are no ports, so scripts
        // never see empty output.
        if (json) {
            if (auto written = print_data("[]"); !written) return std::unexpected(written.error());
        }
        return {};
    }

    // The single device is wrapped as a one-element span so the flattener that takes many devices
    // can be reused for it.
    const auto rows = flatten_port_rows(std::span(&*device, 1), "Device");
    if (json) {
        if (auto written = print_json(device_port_rows(rows)); !written) return std::unexpected(written.error());
        return {};
    }
    // The heading is followed by an empty line, then the table.
    print_status(run.output, "Ports for " + sanitize_text(rows.front().device_name) + ":\n");
    if (auto written = print_port_table_plain(rows, rows.size(), false, device_column_width(rows), run.output);
        !written)
        return std::unexpected(written.error());
    return {};
}

}  // namespace quarn::commands
