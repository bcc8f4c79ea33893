/*
 * Fetches the integration clients and the legacy stations, filters the clients, then pairs each
 * remaining client with the station of its MAC. A failure in either request returns that error
 * before any merging is done.
 */
#include <string>

#include "api/client/paging.hpp"
#include "api/client/request.hpp"
#include "commands/clients.hpp"

namespace quarn::commands {

std::expected<std::vector<api::MergedClient>, ApiError> fetch_clients(ApiClient& api, const ClientFilter& filter) {
    auto clients = list_clients(api);
    if (!clients) return std::unexpected(clients.error());
    auto stations = legacy_get<api::LegacyClient>(api, "/stat/sta");
    if (!stations) return std::unexpected(stations.error());
    // Filtering runs before merging, so the stations of clients that were filtered out are never
    // paired and are dropped.
    return merge_clients(filter_clients(std::move(*clients), filter), std::move(*stations));
}

}  // namespace quarn::commands
