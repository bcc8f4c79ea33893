// The clients list of `clients list`: every integration client of the site (paged) and the
// /stat/sta stations, fetched together. The stations come on a second connection while the
// pages arrive on the first, and each is read as it lands, so transfer and reading overlap.
#pragma once

#include <expected>
#include <functional>

#include "api/client/api_client.hpp"
#include "api/client/api_error.hpp"
#include "api/types/client_list.hpp"

namespace quarn {

// The clients that `keep` accepts, in page order, and every station, in the controller's
// order; `station_of` is left empty (the pairing is the caller's). The failure is the one a
// run of the requests one after the other would meet first: the site lookup, the pages in
// order, then the stations.
std::expected<api::ClientList, ApiError> fetch_clients_and_stations(
    ApiClient& client, const std::function<bool(const api::Client&)>& keep);

}  // namespace quarn
