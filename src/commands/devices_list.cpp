/*
 * Serves `devices list`. Without --watch it fetches the devices once, slices the requested page,
 * and prints it as a JSON list envelope or as the devices table. With --watch a refresh callback
 * prints the full list on each cycle of the watch loop.
 */
#include <algorithm>
#include <span>
#include <string>

#include "api/client/paging.hpp"
#include "api/client/error_display.hpp"
#include "commands/devices.hpp"
#include "commands/devices_rows.hpp"
#include "commands/devices_table.hpp"
#include "commands/watch_loop.hpp"
#include "output/print.hpp"

namespace quarn::commands {

namespace {

// Every cycle shows the whole list with all keys: offset, limit and --fields do not apply.
DevicesResult watch_devices(std::uint64_t seconds, DevicesRun& run) {
    WatchLoop loop{
        .seconds = seconds,
        .what = "devices list",
        .refresh = [&]() -> RefreshResult {
            auto devices = list_devices(run.api);
            // A fetch failure is returned as display text for the loop to handle. A failed write
            // is returned as an error.
            if (!devices) return std::optional<std::string>(display_api_error(devices.error()));
            if (auto written = print_devices(*devices, devices->size(), run.output); !written)
                return std::unexpected(written.error());
            return std::optional<std::string>();
        },
        .sleep = {},
        .max_cycles = std::nullopt,
    };
    if (auto ended = run_watch_loop(loop); !ended) return std::unexpected(ended.error());
    return {};
}

}  // namespace

DevicesResult devices_list(const cli::DevicesCommand::List& args, DevicesRun& run) {
    if (args.watch) return watch_devices(*args.watch, run);

    auto devices = list_devices(run.api);
    if (!devices) return std::unexpected(devices.error());
    const std::size_t total = devices->size();
    const std::size_t first = std::min<std::size_t>(args.offset, total);
    // Clamping first to total keeps total - first from underflowing. For example, total 3, offset
    // 10 and limit 100 give first 3, count 0 and an empty page.
    const std::size_t count = std::min<std::size_t>(args.limit, total - first);
    const std::span<const api::Device> page(devices->data() + first, count);

    const WriteResult written =
        is_json_mode(run.output) ? print_json(list_envelope(device_rows(page, run.fields), args.limit, args.offset, total))
                                 : print_devices(page, page.size(), run.output);
    if (!written) return std::unexpected(written.error());
    return {};
}

}  // namespace quarn::commands
