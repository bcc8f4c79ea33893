/*
 * Runs `ports show`. It looks up the device and then the port, returning the lookup's error if
 * either fails. It then prints the detail as JSON, or as text that is styled only when standard
 * output is a terminal.
 */
#include "api/client/legacy_calls.hpp"
#include "commands/ports.hpp"
#include "commands/ports_detail.hpp"
#include "output/print.hpp"

namespace quarn::commands {

PortsResult ports_show(std::string_view mac, std::uint32_t port_idx, PortsRun& run) {
    auto device = get_device_by_mac(run.api, mac);
    if (!device) return std::unexpected(device.error());
    auto port = commands::find_port(*device, port_idx);
    if (!port) return std::unexpected(port.error());

    auto written = is_json_mode(run.output)
                       ? print_json(port_detail_json(*device, *port))
                       : write_stdout(port_detail_text(*device, *port, port_idx, stdout_is_terminal()));
    if (!written) return std::unexpected(written.error());
    return {};
}

}  // namespace quarn::commands
