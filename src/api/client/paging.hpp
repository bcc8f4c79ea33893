// The integration API's site id (fetched once, then cached on the client) and its paged
// lists (200 items a page, until totalCount is reached or a page comes back short).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "api/client/request.hpp"
#include "api/types/client_records.hpp"
#include "api/types/device_records.hpp"
#include "api/types/network_records.hpp"
#include "base/try.hpp"

namespace quarn {

inline constexpr std::size_t page_size = 200;

// The id of the controller's first site; cached, so later calls send nothing. An empty
// site list fails with "No sites found. Check that the API key has site access".
std::expected<std::string, ApiError> site_id(ApiClient& client);

// Every page of an integration list, in order, each handed to `on_page(items, total_count)` as
// soon as it is read. `endpoint` is the list's path without paging parameters; each page asks
// "{endpoint}{?|&}offset={o}&limit=200".
// The pages of one list share the client's body limit: each page takes its body's bytes and
// the room its items hold, and a page past what is left fails the list as too large. So a
// controller that answers full pages without end stops at the limit, in memory as in time.
template <class T, class OnPage>
std::expected<void, ApiError> read_pages(const ApiClient& client, std::string_view endpoint,
                                         OnPage&& on_page) {
    std::size_t offset = 0;
    std::size_t total = 0;
    const std::size_t limit = client.http_client().config().body_limit;
    std::size_t used = 0;
    const char separator = endpoint.find('?') == std::string_view::npos ? '?' : '&';
    for (;;) {
        const std::string page_path = std::string(endpoint) + separator + "offset=" + std::to_string(offset) +
                                      "&limit=" + std::to_string(page_size);
        QUARN_TRY(auto response,
                  fetch_checked(client, HttpMethod::Get, page_path, std::nullopt, limit - used));
        QUARN_TRY(auto page, decode_response<api::PaginatedResponse<T>>(response, page_path));
        const std::size_t count = page.data.size();
        // The body is within what was left; its items may not be.
        const std::size_t held = response.body.size() + count * sizeof(T);
        if (held > limit - used)
            return std::unexpected(from_http_error(TransportError::too_large(limit, response.url)));
        used += held;
        total += count;
        response.body = std::string();  // read: its room goes back before the items are kept
        const std::uint64_t total_count = page.total_count;
        on_page(std::move(page.data), total_count);
        if (total >= total_count || count < page_size) return {};
        offset += count;
    }
}

// Every item of an integration list, in page order (see read_pages).
template <class T>
std::expected<std::vector<T>, ApiError> get_paginated(const ApiClient& client, std::string_view endpoint) {
    // Room for the count the first page announces, within reason: every item is moved once, and
    // each page's memory is taken again by the next page instead of all pages being held.
    constexpr std::uint64_t max_reserved_items = std::uint64_t{1} << 16;
    std::vector<T> items;
    bool first = true;
    QUARN_TRY_VOID(read_pages<T>(client, endpoint, [&](std::vector<T>&& page, std::uint64_t total_count) {
        if (first) items.reserve(static_cast<std::size_t>(std::min(total_count, max_reserved_items)));
        first = false;
        items.insert(items.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
    }));
    return items;
}

// "/proxy/network/integration/v1/sites/{site}/{list}", the site id percent-encoded.
std::string site_list_path(std::string_view site, std::string_view list);

std::expected<std::vector<api::Device>, ApiError> list_devices(ApiClient& client);
std::expected<std::vector<api::Client>, ApiError> list_clients(ApiClient& client);
std::expected<std::vector<api::Network>, ApiError> list_networks(ApiClient& client);

}  // namespace quarn
