/*
 * Prints the port table of one device found by MAC, as JSON rows or as a plain table under a
 * heading. A device without a port table gets a status note instead. In JSON mode it also gets an
 * empty array, so standard output still holds a JSON document.
 */
#include <string>

#include "api/client/legacy_calls.hpp"
#include "base/try.hpp"
#include "commands/devices/devices.hpp"
#include "commands/ports/ports_table.hpp"
#include "commands/ports/ports_table_rows.hpp"
#include "output/print.hpp"
#include "output/text.hpp"

namespace quarn::commands {

DevicesResult devices_ports(const DevicesPortsOptions& args, GroupRun& run) {
    // `--live` never reaches this body: the main task's arm answers it.
    QUARN_TRY(const auto device, get_device_by_mac(run.api, args.mac));
    const bool json = is_json_mode(run.output);

    if (device.port_table.empty()) {
        print_status(run.output, "No port table available for this device (not a switch or router)");
        if (json) QUARN_TRY_VOID(print_data("[]"));
        return {};
    }

    // The PortList holds only this device, so the first port's device name is used in the heading.
    api::PortList list("Device");
    list.add(device);
    const auto ports = list.ports();
    if (json) {
        QUARN_TRY_VOID(print_json_document([&](JsonWriter& json) { write_port_rows(json, list, ports); }));
        return {};
    }
    // The heading is followed by an empty line, then the table.
    print_status(run.output, "Ports for " + sanitize_text(list.device_name(ports.front())) + ":\n");
    QUARN_TRY_VOID(print_port_table_plain(list, ports, ports.size(), false, device_column_width(list, ports),
                                          run.output));
    return {};
}

}  // namespace quarn::commands
