#include <nlohmann/json.hpp>

#include "api/client/legacy_calls.hpp"
#include "api/types/mac.hpp"
#include "commands/ports.hpp"
#include "commands/ports_cycle_checks.hpp"
#include "commands/ports_detail.hpp"
#include "output/print.hpp"
#include "output/text.hpp"

namespace quarn::commands {

PortsResult ports_cycle(std::string_view mac, std::uint32_t port_idx, PortsRun& run) {
    // 1. Consent first: without --yes and without a terminal nothing is looked up or sent.
    if (auto allowed = require_confirmation(run.yes, "power-cycle", run.confirm); !allowed) {
        return std::unexpected(allowed.error());
    }

    // 2.-5. The device, the port and whether it has power to cycle.
    auto device = get_device_by_mac(run.api, mac);
    if (!device) return std::unexpected(device.error());
    auto found = commands::find_port(*device, port_idx);
    if (!found) return std::unexpected(found.error());
    const api::PortEntry& port = *found;
    const std::string reference = device->mac ? *device->mac : std::string(mac);
    if (auto checked = check_poe_cycle(port, reference); !checked) return std::unexpected(checked.error());

    // 6.-7. What is on the port, then the question.
    if (!run.yes) {
        const std::string detail = cycle_detail_text(*device, port);
        auto confirmed = prompt_confirmation(*run.confirm.in, *run.confirm.out, "Power-cycle this port?", detail);
        if (!confirmed) return std::unexpected(WriteError{confirmed.error().message});
        if (!*confirmed) return std::unexpected(confirmation_declined());
    }

    // 8.-9. The request, then the result.
    const std::string device_mac = format_mac(reference);
    const nlohmann::json body{{"cmd", "power-cycle"}, {"mac", device_mac}, {"port_idx", port_idx}};
    if (auto sent = legacy_cmd(run.api, "devmgr", body); !sent) return std::unexpected(sent.error());

    const ActionResult result{"power-cycle", nlohmann::json{{"mac", device_mac}, {"port_idx", port_idx}}};
    auto written = emit_result(run.output, result,
                               sanitize_text("Power-cycling port " + std::to_string(port_idx) + " on " + device_mac));
    if (!written) return std::unexpected(written.error());
    return {};
}

}  // namespace quarn::commands
