/*
 * Runs `clients top`: it loads all legacy stations, sorts them by traffic, and shows the first
 * `limit` of them as JSON rows or as a table. A status line then compares the number shown with
 * the total number of stations.
 */
#include <algorithm>
#include <string>

#include "api/client/request.hpp"
#include "commands/clients.hpp"
#include "commands/clients_output.hpp"
#include "output/print.hpp"

namespace quarn::commands {

ClientsResult clients_top(const cli::ClientsCommand::Top& args, ClientsRun& run) {
    auto stations = legacy_get<api::LegacyClient>(run.api, "/stat/sta");
    if (!stations) return std::unexpected(stations.error());
    sort_clients_by_traffic(*stations);
    // The count is clamped to the number of stations, so a limit of 10 with 4 stations shows 4,
    // and the status reads "Top 4 of 4".
    const std::size_t shown = std::min<std::size_t>(args.limit, stations->size());
    // The references point into `stations`, which stays alive until the end of this function.
    const StationRefs top(stations->begin(), stations->begin() + static_cast<std::ptrdiff_t>(shown));

    WriteResult written = is_json_mode(run.output) ? print_json(top_client_rows(top))
                                                   : print_data(top_clients_table(top, stdout_is_terminal()));
    if (!written) return std::unexpected(written.error());
    print_status(run.output,
                 "\nTop " + std::to_string(shown) + " of " + std::to_string(stations->size()) + " clients by bandwidth");
    return {};
}

}  // namespace quarn::commands
