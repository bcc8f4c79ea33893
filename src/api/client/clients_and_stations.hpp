// The clients list of `clients list`: every integration client of the site (paged), then the
// /stat/sta stations, asked one after the other on one connection.
#pragma once

#include <expected>
#include <functional>

#include "api/client/api_client.hpp"
#include "api/client/api_error.hpp"
#include "api/types/client_list.hpp"

namespace quarn {

// The clients that `keep` accepts, in page order, and every station, in the controller's
// order; `station_of` is left empty (the pairing is the caller's). The first failure ends it:
// the site lookup, a page, or the stations; nothing is asked after it.
std::expected<api::ClientList, ApiError> fetch_clients_and_stations(
    ApiClient& client, const std::function<bool(const api::Client&)>& keep);

}  // namespace quarn
