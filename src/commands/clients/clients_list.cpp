/*
 * Runs `clients list`: fetches the clients that match the wired, wireless and name filters, then
 * prints one page of them. With --watch it instead prints the whole list again on every cycle. A
 * page is cut by offset and limit and written either as JSON rows with the selected keys inside a
 * list envelope, or as the clients table.
 */
#include <algorithm>

#include "api/client/error_display.hpp"
#include "base/try.hpp"
#include "commands/clients/clients.hpp"
#include "commands/clients/clients_json.hpp"
#include "commands/clients/clients_output.hpp"
#include "commands/shared/watch_loop.hpp"
#include "output/print.hpp"

namespace quarn::commands {

namespace {

ClientFilter filter_of(const ClientsListOptions& args) {
    return ClientFilter{.wired = args.wired, .wireless = args.wireless, .name = args.name};
}

// Every cycle shows the whole filtered list with all keys: offset, limit and --fields do not apply.
ClientsResult watch_clients(const ClientsListOptions& args, GroupRun& run) {
    const ClientFilter filter = filter_of(args);
    WatchLoop loop{
        .seconds = *args.watch,
        .what = "clients list",
        .refresh = [&]() -> RefreshResult {
            auto clients = fetch_clients(run.api, filter);
            // A failed fetch becomes the cycle's error text, while an empty optional reports a
            // good cycle.
            if (!clients) return std::optional<std::string>(display_api_error(clients.error()));
            QUARN_TRY_VOID(print_clients(*clients, 0, clients->size(), run.output));
            return std::optional<std::string>();
        },
        .sleep = run.watch_cycles ? std::function<void(std::chrono::seconds)>([](std::chrono::seconds) {})
                                  : std::function<void(std::chrono::seconds)>(),
        .max_cycles = run.watch_cycles,
    };
    QUARN_TRY_VOID(run_watch_loop(loop));
    return {};
}

}  // namespace

ClientsResult clients_list(const ClientsListOptions& args, GroupRun& run) {
    if (args.watch) return watch_clients(args, run);

    QUARN_TRY(const auto clients, fetch_clients(run.api, filter_of(args)));
    const std::size_t total = clients.size();
    // Clamping keeps total - first from wrapping: total 10, offset 8 and limit 5 give first 8 and
    // count 2, and offset 20 gives first 10 and count 0.
    const std::size_t first = std::min<std::size_t>(args.offset, total);
    const std::size_t count = std::min<std::size_t>(args.limit, total - first);

    if (is_json_mode(run.output)) {
        const KeyMask mask = selected_keys(client_row_keys(), run.fields);
        QUARN_TRY_VOID(print_json_document([&](JsonWriter& json) {
            // The envelope reports the limit and offset as given, not the clamped values, next to
            // the full filtered total.
            write_list_envelope(json, args.limit, args.offset, total, [&](JsonWriter& items) {
                write_client_rows(items, clients, first, count, mask);
            });
        }));
    } else {
        QUARN_TRY_VOID(print_clients(clients, first, count, run.output));
    }
    return {};
}

}  // namespace quarn::commands
