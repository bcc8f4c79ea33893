// The integration API's site id (fetched once, then cached on the client) and its paged
// lists (200 items a page, until totalCount is reached or a page comes back short).
#pragma once

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "api/client/request.hpp"
#include "api/types/client_records.hpp"
#include "api/types/device_records.hpp"
#include "api/types/network_records.hpp"

namespace quarn {

inline constexpr std::size_t page_size = 200;

// The id of the controller's first site; cached, so later calls send nothing. An empty
// site list fails with "No sites found. Check that the API key has site access".
std::expected<std::string, ApiError> site_id(ApiClient& client);

// Every item of an integration list, in page order. `endpoint` is the list's path without
// paging parameters; each page asks "{endpoint}{?|&}offset={o}&limit=200".
template <class T>
std::expected<std::vector<T>, ApiError> get_paginated(const ApiClient& client, std::string_view endpoint) {
    // Pages are kept apart and joined once at the end: every item is moved once, into a list
    // of the exact size, instead of again at each growth of one list.
    std::vector<std::vector<T>> pages;
    std::size_t total = 0;
    const auto joined = [&pages, &total] {
        std::vector<T> items;
        items.reserve(total);
        for (auto& page : pages)
            items.insert(items.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
        return items;
    };
    std::size_t offset = 0;
    const char separator = endpoint.find('?') == std::string_view::npos ? '?' : '&';
    for (;;) {
        const std::string page_path = std::string(endpoint) + separator + "offset=" + std::to_string(offset) +
                                      "&limit=" + std::to_string(page_size);
        auto page = fetch<api::PaginatedResponse<T>>(client, HttpMethod::Get, page_path);
        if (!page) return std::unexpected(std::move(page.error()));
        const std::size_t count = page->data.size();
        total += count;
        pages.push_back(std::move(page->data));
        if (total >= page->total_count || count < page_size) return joined();
        offset += count;
    }
}

// "/proxy/network/integration/v1/sites/{site}/{list}", the site id percent-encoded.
std::string site_list_path(std::string_view site, std::string_view list);

std::expected<std::vector<api::Device>, ApiError> list_devices(ApiClient& client);
std::expected<std::vector<api::Client>, ApiError> list_clients(ApiClient& client);
std::expected<std::vector<api::Network>, ApiError> list_networks(ApiClient& client);

}  // namespace quarn
