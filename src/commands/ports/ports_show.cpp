/*
 * Runs `ports show`: it fetches the device by MAC, finds the port by index and prints it as JSON
 * or as text, styled when standard output is a terminal.
 */
#include "api/client/legacy_calls.hpp"
#include "base/try.hpp"
#include "commands/ports/ports.hpp"
#include "commands/ports/ports_detail.hpp"
#include "output/print.hpp"

namespace quarn::commands {

PortsResult ports_show(std::string_view mac, std::uint32_t port_idx, GroupRun& run) {
    QUARN_TRY(const auto device, get_device_by_mac(run.api, mac));
    // Qualified so that lookup through the api argument types cannot also pick api::find_port.
    QUARN_TRY(const api::PortEntry& port, commands::find_port(device, port_idx));

    QUARN_TRY_VOID(is_json_mode(run.output)
                       ? print_json_document([&](JsonWriter& json) { write_port_detail(json, device, port); })
                       : write_stdout(port_detail_text(device, port, port_idx, stdout_is_terminal())));
    return {};
}

}  // namespace quarn::commands
