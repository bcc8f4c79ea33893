#include <string>

#include "api/client/api_calls.hpp"
#include "commands/clients.hpp"

namespace quarn::commands {

std::expected<std::vector<api::MergedClient>, ApiError> fetch_clients(ApiClient& api, const ClientFilter& filter) {
    auto site = site_id(api);
    if (!site) return std::unexpected(site.error());
    auto clients = get_paginated<api::Client>(api, std::string(integration_api_prefix) + "/sites/" + *site + "/clients");
    if (!clients) return std::unexpected(clients.error());
    auto stations = legacy_get<api::LegacyClient>(api, "/stat/sta");
    if (!stations) return std::unexpected(stations.error());
    return merge_clients(filter_clients(std::move(*clients), filter), std::move(*stations));
}

}  // namespace quarn::commands
