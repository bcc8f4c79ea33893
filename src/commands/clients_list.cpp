/*
 * Runs `clients list`, either as a single page or, with --watch, as a repeated refresh of the
 * whole list. The single-page path fetches the merged and filtered clients and cuts a page from
 * them by offset and limit. It then writes either the JSON envelope, which carries the real total,
 * or the table.
 */
#include <algorithm>
#include <span>

#include "api/client/error_display.hpp"
#include "commands/clients.hpp"
#include "commands/clients_json.hpp"
#include "commands/clients_output.hpp"
#include "commands/watch_loop.hpp"
#include "output/print.hpp"

namespace quarn::commands {

namespace {

ClientFilter filter_of(const cli::ClientsCommand::List& args) {
    return ClientFilter{.wired = args.wired, .wireless = args.wireless, .name = args.name};
}

// Every cycle shows the whole filtered list with all keys: offset, limit and --fields do not apply.
ClientsResult watch_clients(const cli::ClientsCommand::List& args, ClientsRun& run) {
    const ClientFilter filter = filter_of(args);
    WatchLoop loop{
        .seconds = *args.watch,
        .what = "clients list",
        .refresh = [&]() -> RefreshResult {
            auto clients = fetch_clients(run.api, filter);
            // An API error is handed to the loop as a display message in the refresh result, while
            // a failed write is returned as an unexpected value.
            if (!clients) return std::optional<std::string>(display_api_error(clients.error()));
            if (auto written = print_clients(*clients, clients->size(), run.output); !written)
                return std::unexpected(written.error());
            return std::optional<std::string>();
        },
        .sleep = run.watch_cycles ? std::function<void(std::chrono::seconds)>([](std::chrono::seconds) {})
                                  : std::function<void(std::chrono::seconds)>(),
        .max_cycles = run.watch_cycles,
    };
    if (auto ended = run_watch_loop(loop); !ended) return std::unexpected(ended.error());
    return {};
}

}  // namespace

ClientsResult clients_list(const cli::ClientsCommand::List& args, ClientsRun& run) {
    if (args.watch) return watch_clients(args, run);

    auto clients = fetch_clients(run.api, filter_of(args));
    if (!clients) return std::unexpected(clients.error());
    const std::size_t total = clients->size();
    // first is clamped to total, so total - first cannot underflow. For example, offset 10 with
    // limit 25 over 30 clients gives first 10 and count 20, while offset 50 gives first 30 and an
    // empty page.
    const std::size_t first = std::min<std::size_t>(args.offset, total);
    const std::size_t count = std::min<std::size_t>(args.limit, total - first);
    const std::span<const api::MergedClient> page(clients->data() + first, count);

    WriteResult written;
    if (is_json_mode(run.output)) {
        // Written in place with its line feed: the text of a large list is not copied again.
        std::string text = client_list_envelope_json(page, run.fields, args.limit, args.offset, total);
        text += '\n';
        written = write_stdout(text);
    } else {
        // Only the text path goes through print_clients and so prints the "N clients" status line,
        // and there N is the size of the page rather than the total.
        written = print_clients(page, page.size(), run.output);
    }
    if (!written) return std::unexpected(written.error());
    return {};
}

}  // namespace quarn::commands
