#include "api/client/clients_and_stations.hpp"
#include "base/try.hpp"

#include <algorithm>
#include <optional>
#include <thread>
#include <utility>

#include "api/client/paging.hpp"
#include "api/client/stations.hpp"

namespace quarn {

namespace {

constexpr std::uint64_t max_reserved_clients = 1u << 20;

}  // namespace

std::expected<api::ClientList, ApiError> fetch_clients_and_stations(
    ApiClient& client, const std::function<bool(const api::Client&)>& keep) {
    QUARN_TRY(const auto site, site_id(client));

    // The station list is asked for at once, on a second connection; its answer is read on its
    // own thread while the pages arrive and are read here.
    std::optional<std::expected<api::ListedStations, ApiError>> stations;
    std::jthread station_reader([&client, &stations] { stations.emplace(list_listed_stations(client)); });

    api::ClientList list;
    bool first = true;
    auto pages = read_pages<api::Client>(
        client, site_list_path(site, "clients"),
        [&](std::vector<api::Client>&& items, std::uint64_t total_count) {
            // Room from the announced count, within reason.
            if (first) list.clients.reserve(std::min<std::uint64_t>(total_count, max_reserved_clients));
            first = false;
            for (const api::Client& item : items)
                if (keep(item)) list.clients.add(item);
        });
    station_reader.join();
    // A failed page comes first in request order, whatever the stations brought.
    if (!pages) return std::unexpected(std::move(pages.error()));
    if (!*stations) return std::unexpected(std::move(stations->error()));
    list.stations = std::move(**stations);
    return list;
}

}  // namespace quarn
