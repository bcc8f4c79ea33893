/*
 * Fetches the site's clients and stations in one call, keeping only the clients that pass the
 * filter, then pairs stations with the listed clients. A failed fetch is returned through
 * QUARN_TRY before any pairing.
 */
#include "api/client/clients_and_stations.hpp"
#include "base/try.hpp"
#include "commands/clients/clients.hpp"

namespace quarn::commands {

std::expected<api::ClientList, ApiError> fetch_clients(ApiClient& api, const ClientFilter& filter) {
    QUARN_TRY(auto list, fetch_clients_and_stations(api, [&filter](const api::Client& client) {
                  return client_matches_filter(client, filter);
              }));
    pair_listed_stations(list);
    return list;
}

}  // namespace quarn::commands
