// The legacy API's clients (stations): the list of connected clients, and the update of a
// client's stored user record.
#pragma once

#include <cstddef>
#include <expected>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "api/client/request.hpp"
#include "api/types/client_list.hpp"
#include "api/types/client_records.hpp"

namespace quarn {

// /stat/sta: the connected clients, in the controller's order. The list is read into room for
// `expected` stations (a console has about as many stations as clients), so a caller that
// knows the client count spares the list its growth by doubling.
std::expected<std::vector<api::LegacyClient>, ApiError> list_stations(const ApiClient& client,
                                                                      std::size_t expected = 0);

// /stat/sta with each station kept as a list row shows it (see ListedStations); the same
// failures as list_stations.
std::expected<api::ListedStations, ApiError> list_listed_stations(const ApiClient& client);

// PUT of the body to /rest/user/{id}; when the controller has no such record (a NotFound
// answer), the same body is POSTed to /rest/user to create it. A 2xx answer must be JSON; one
// whose envelope refuses the change is an error, never a success.
std::expected<void, ApiError> update_or_create_user(const ApiClient& client, std::string_view id,
                                                    const nlohmann::json& body);

// PUT of the body to /rest/user/{id} for callers that word failures themselves: no creation,
// a 2xx answer need not be JSON (see check_lenient_reply), a non-2xx answer keeps its status.
std::expected<void, FailedRequest> put_user_lenient(const ApiClient& client, std::string_view id,
                                                    const nlohmann::json& body);

}  // namespace quarn
