/*
 * Shows one legacy device. It fetches every legacy device, takes the one matching the normalized
 * MAC, and prints its detail as JSON or as text, coloured only when standard output is a terminal.
 */
#include <string>

#include "api/client/legacy_calls.hpp"
#include "api/types/mac.hpp"
#include "base/try.hpp"
#include "commands/devices/devices.hpp"
#include "commands/devices/devices_detail.hpp"
#include "commands/devices/devices_rows.hpp"
#include "output/print.hpp"

namespace quarn::commands {

DevicesResult devices_show(std::string_view mac, GroupRun& run) {
    const std::string key = normalize_mac(mac);
    QUARN_TRY(auto devices, list_legacy_devices(run.api));
    auto device = take_by_mac(std::move(devices), key);
    // The not-found message quotes the MAC as typed, not the normalized key.
    if (!device) return std::unexpected(ApiError(api_error::NotFound{"Device with MAC " + std::string(mac)}));

    QUARN_TRY_VOID(is_json_mode(run.output)
                       ? print_json_document([&](JsonWriter& json) { write_device_detail(json, *device); })
                       : print_data(device_detail_text(*device, stdout_is_terminal())));
    return {};
}

}  // namespace quarn::commands
