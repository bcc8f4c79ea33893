#include <nlohmann/json.hpp>

#include "api/client/legacy_calls.hpp"
#include "api/types/mac.hpp"
#include "base/try.hpp"
#include "commands/ports/ports.hpp"
#include "commands/ports/ports_cycle_checks.hpp"
#include "commands/ports/ports_detail.hpp"
#include "commands/shared/action_result.hpp"
#include "output/print.hpp"
#include "output/text.hpp"

namespace quarn::commands {

PortsResult ports_cycle(std::string_view mac, std::uint32_t port_idx, GroupRun& run) {
    // 1. Consent first: without --yes and without a terminal nothing is looked up or sent.
    QUARN_TRY_VOID(require_confirmation(run.yes, "power-cycle", run.confirm));

    // 2.-5. The device, the port and whether it has power to cycle.
    QUARN_TRY(const auto device, get_device_by_mac(run.api, mac));
    QUARN_TRY(const api::PortEntry& port, commands::find_port(device, port_idx));
    const std::string reference = device.mac ? *device.mac : std::string(mac);
    QUARN_TRY_VOID(check_poe_cycle(port, reference));

    // 6.-7. What is on the port, then the question.
    if (!run.yes) {
        const std::string detail = cycle_detail_text(device, port);
        QUARN_TRY_MAP_ERROR(
            const bool confirmed,
            prompt_confirmation(*run.confirm.in, *run.confirm.out, "Power-cycle this port?", detail),
            [](const IoError& error) { return WriteError{error.message}; });
        if (!confirmed) return std::unexpected(confirmation_declined());
    }

    // 8.-9. The request, then the result.
    const std::string device_mac = format_mac(reference);
    const nlohmann::json body{{"cmd", "power-cycle"}, {"mac", device_mac}, {"port_idx", port_idx}};
    QUARN_TRY_VOID(legacy_cmd(run.api, device_manager, body));

    const auto write = [&](JsonWriter& json) {
        static const JsonKeys keys{"action", "mac", "port_idx", "status"};
        JsonObject object(json, keys);
        object.field(0, "power-cycle");
        object.field(1, device_mac);
        object.field(2, port_idx);
        object.field(3, "ok");
    };
    QUARN_TRY_VOID(emit_action_result(
        run.output, write,
        sanitize_text("Power-cycling port " + std::to_string(port_idx) + " on " + device_mac)));
    return {};
}

}  // namespace quarn::commands
