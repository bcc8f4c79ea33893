/*
 * Serves `devices list`. Without --watch it fetches the integration devices once, slices the page
 * given by offset and limit, and prints it as a JSON list envelope or as the devices table. With
 * --watch it hands a refresh callback to the watch loop, and each cycle prints the full list until
 * the loop ends.
 */
#include <algorithm>
#include <span>
#include <string>

#include "api/client/error_display.hpp"
#include "api/client/paging.hpp"
#include "base/try.hpp"
#include "commands/devices/devices.hpp"
#include "commands/devices/devices_rows.hpp"
#include "commands/devices/devices_table.hpp"
#include "commands/shared/watch_loop.hpp"
#include "output/print.hpp"

namespace quarn::commands {

namespace {

// Every cycle shows the whole list with all keys: offset, limit and --fields do not apply.
DevicesResult watch_devices(std::uint64_t seconds, GroupRun& run) {
    WatchLoop loop{
        .seconds = seconds,
        .what = "devices list",
        .refresh = [&]() -> RefreshResult {
            auto devices = list_devices(run.api);
            // A fetch failure comes back as display text for the loop to handle. A failed write to
            // standard output comes back as an error instead.
            if (!devices) return std::optional<std::string>(display_api_error(devices.error()));
            QUARN_TRY_VOID(print_devices(*devices, devices->size(), run.output));
            return std::optional<std::string>();
        },
        .sleep = {},
        .max_cycles = std::nullopt,
    };
    QUARN_TRY_VOID(run_watch_loop(loop));
    return {};
}

}  // namespace

DevicesResult devices_list(const DevicesListOptions& args, GroupRun& run) {
    if (args.watch) return watch_devices(*args.watch, run);

    QUARN_TRY(const auto devices, list_devices(run.api));
    const std::size_t total = devices.size();
    // Offset is clamped to the total, so total - first cannot underflow. For example, total 5,
    // offset 8 and limit 100 give first 5, count 0 and an empty page.
    const std::size_t first = std::min<std::size_t>(args.offset, total);
    const std::size_t count = std::min<std::size_t>(args.limit, total - first);
    const std::span<const api::Device> page(devices.data() + first, count);

    QUARN_TRY_VOID(is_json_mode(run.output) ? print_json_document([&](JsonWriter& json) {
        // The envelope echoes the requested limit and offset, not the clamped ones, together with
        // the full total. Only this JSON path applies --fields.
        const KeyMask mask = selected_keys(device_row_keys(), run.fields);
        write_list_envelope(json, args.limit, args.offset, total,
                            [&](JsonWriter& items) { write_device_rows(items, page, mask); });
    })
                                            : print_devices(page, page.size(), run.output));
    return {};
}

}  // namespace quarn::commands
