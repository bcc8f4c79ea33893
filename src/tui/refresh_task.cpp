/*
 * Builds the dashboard's refresh pass and the client copy its tasks use, turning API errors into
 * the display text the dashboard shows.
 */
#include "api/client/error_display.hpp"
#include "api/client/legacy_calls.hpp"
#include "api/client/stations.hpp"
#include "base/try.hpp"
#include "tui/dashboard_tasks.hpp"

namespace quarn::tui {
namespace {

template <class T>
std::expected<std::vector<T>, std::string> as_text(std::expected<std::vector<T>, ApiError> result) {
    QUARN_TRY_MAP_ERROR(auto items, std::move(result), display_api_error);
    return items;
}

}  // namespace

ApiClient task_client(const ApiClient& client, std::shared_ptr<const std::atomic<bool>> cancel) {
    ApiClient copy = client;
    copy.set_cancel_flag(std::move(cancel));
    copy.set_decode_failures(DecodeFailures::AsTransport);
    return copy;
}

RefreshMessage refresh_pass(const ApiClient& client) {
    DashboardSnapshot snapshot;
    // Neither the system information nor the console's record is required: a failure leaves
    // the field empty and is not reported.
    if (auto sysinfo = get_sysinfo(client)) snapshot.sysinfo = std::move(*sysinfo);
    if (auto host = get_host_system(client)) snapshot.host_system = std::move(*host);
    // A health failure is kept as its error text and the pass continues.
    snapshot.health = as_text(get_health(client));
    // A failed client list returns its text at once, so devices are not read and the results
    // already gathered are dropped.
    QUARN_TRY_MAP_ERROR(snapshot.clients, list_stations(client), display_api_error);
    snapshot.devices = as_text(list_legacy_devices(client));
    return snapshot;
}

void refresh_task(ApiClient client, std::shared_ptr<RefreshChannel> channel) {
    // Each run sends exactly one message.
    send_message(channel, refresh_pass(client));
}

}  // namespace quarn::tui
