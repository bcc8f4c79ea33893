/*
 * Runs `clients top`: lists every station, sorts them by total traffic, and prints the first limit
 * of them as JSON rows or as the ranking table. A status line with the shown and total counts
 * follows.
 */
#include <algorithm>
#include <string>

#include "api/client/stations.hpp"
#include "base/try.hpp"
#include "commands/clients/clients.hpp"
#include "commands/clients/clients_output.hpp"
#include "output/print.hpp"

namespace quarn::commands {

ClientsResult clients_top(const ClientsTopOptions& args, GroupRun& run) {
    QUARN_TRY(auto stations, list_stations(run.api));
    sort_clients_by_traffic(stations);
    const std::size_t shown = std::min<std::size_t>(args.limit, stations.size());
    // The references point into stations, which outlives them within this function.
    const StationRefs top(stations.begin(), stations.begin() + static_cast<std::ptrdiff_t>(shown));

    QUARN_TRY_VOID(is_json_mode(run.output)
                       ? print_json_document([&](JsonWriter& json) { write_top_client_rows(json, top); })
                       : print_data(top_clients_table(top, stdout_is_terminal())));
    // Printed only after a successful write, since a failed one returns above.
    print_status(run.output, "\nTop " + std::to_string(shown) + " of " + std::to_string(stations.size()) +
                                 " clients by bandwidth");
    return {};
}

}  // namespace quarn::commands
