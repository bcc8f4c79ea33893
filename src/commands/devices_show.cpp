/*
 * Shows one legacy device. It normalises the given MAC, fetches the whole /stat/device list, takes
 * the first device whose MAC matches, and prints its detail as JSON or text, with colour only when
 * stdout is a terminal.
 */
#include <string>

#include "api/client/request.hpp"
#include "api/types/mac.hpp"
#include "commands/devices.hpp"
#include "commands/devices_detail.hpp"
#include "commands/devices_rows.hpp"
#include "output/print.hpp"

namespace quarn::commands {

DevicesResult devices_show(std::string_view mac, DevicesRun& run) {
    const std::string key = normalize_mac(mac);
    auto devices = legacy_get<api::LegacyDevice>(run.api, "/stat/device");
    if (!devices) return std::unexpected(devices.error());
    auto device = find_device_by_mac(std::move(*devices), key);
    // The NotFound message repeats the MAC as the user typed it, not the normalised key used for
    // matching.
    if (!device) return std::unexpected(ApiError(api_error::NotFound{"Device with MAC " + std::string(mac)}));

    const WriteResult written = is_json_mode(run.output) ? print_json(device_detail_json(*device))
                                                         : print_data(device_detail_text(*device, stdout_is_terminal()));
    if (!written) return std::unexpected(written.error());
    return {};
}

}  // namespace quarn::commands
