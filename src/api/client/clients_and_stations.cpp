/*
 * Gathers the site's clients page by page through read_pages, keeping those that keep accepts,
 * then lists the stations. The site id is looked up first because the clients path needs it.
 */
#include "api/client/clients_and_stations.hpp"
#include "base/try.hpp"

#include <algorithm>
#include <utility>

#include "api/client/paging.hpp"
#include "api/client/stations.hpp"

namespace quarn {

namespace {

// Caps the up-front reservation at 1,048,576 entries, so a huge announced total cannot force a
// huge allocation.
constexpr std::uint64_t max_reserved_clients = 1u << 20;

}  // namespace

std::expected<api::ClientList, ApiError> fetch_clients_and_stations(
    ApiClient& client, const std::function<bool(const api::Client&)>& keep) {
    QUARN_TRY(const auto site, site_id(client));
    api::ClientList list;
    bool first = true;
    // Only the first page's total sizes the reservation; totals on later pages are ignored.
    const auto on_page = [&](std::vector<api::Client>&& items, std::uint64_t total_count) {
        // Room from the announced count, within reason.
        if (first) list.clients.reserve(std::min<std::uint64_t>(total_count, max_reserved_clients));
        first = false;
        for (const api::Client& item : items)
            if (keep(item)) list.clients.add(item);
    };
    QUARN_TRY_VOID(read_pages<api::Client>(client, site_list_path(site, "clients"), on_page));
    QUARN_TRY(list.stations, list_listed_stations(client));
    return list;
}

}  // namespace quarn
