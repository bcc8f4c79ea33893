/*
 * Resolves the integration API's site id, caching it on the client, and builds the per-site list
 * paths that the paged reader walks. The three list functions share one helper that resolves the
 * site first and then reads every page of the list.
 */
#include "api/client/paging.hpp"

#include "api/client/url.hpp"
#include "base/try.hpp"

namespace quarn {

namespace {

template <class T>
std::expected<std::vector<T>, ApiError> list_of_site(ApiClient& client, std::string_view list) {
    // A failed site lookup ends the list before any page is requested.
    QUARN_TRY(const auto site, site_id(client));
    return get_paginated<T>(client, site_list_path(site, list));
}

}  // namespace

std::expected<std::string, ApiError> site_id(ApiClient& client) {
    if (client.cached_site_id) return *client.cached_site_id;
    const std::string endpoint = std::string(integration_api_prefix) + "/sites";
    QUARN_TRY(auto sites, fetch<api::PaginatedResponse<api::Site>>(client, HttpMethod::Get, endpoint));
    if (sites.data.empty()) {
        return std::unexpected(api_error::Other{"No sites found. Check that the API key has site access"});
    }
    // Only the first site is used; its id is moved into the cache and every later call returns
    // that copy.
    client.cached_site_id = std::move(sites.data.front().id);
    return *client.cached_site_id;
}

std::string site_list_path(std::string_view site, std::string_view list) {
    return std::string(integration_api_prefix) + "/sites/" + encode_path_segment(site) + "/" +
           std::string(list);
}

std::expected<std::vector<api::Device>, ApiError> list_devices(ApiClient& client) {
    return list_of_site<api::Device>(client, "devices");
}
std::expected<std::vector<api::Client>, ApiError> list_clients(ApiClient& client) {
    return list_of_site<api::Client>(client, "clients");
}
std::expected<std::vector<api::Network>, ApiError> list_networks(ApiClient& client) {
    return list_of_site<api::Network>(client, "networks");
}

}  // namespace quarn
