#include "tui/dashboard_tasks.hpp"

#include "api/client/error_display.hpp"
#include "api/types/client_records.hpp"
#include "api/types/device_records.hpp"
#include "api/types/system_records.hpp"

namespace quarn::tui {
namespace {

std::optional<api::HostSystem> read_host_system(const TaskLink& link) {
    auto response = link.send(HttpMethod::Get, link.base_url + "/api/system");
    if (!response || response->status < 200 || response->status > 299) return std::nullopt;
    auto host = api::read_document<api::HostSystem>(response->body);
    if (!host) return std::nullopt;
    return std::move(*host);
}

template <class T>
std::expected<std::vector<T>, std::string> as_text(std::expected<std::vector<T>, ApiError> result) {
    if (!result) return std::unexpected(display_api_error(result.error()));
    return std::move(*result);
}

}  // namespace

RefreshMessage refresh_pass(const TaskLink& link) {
    DashboardSnapshot snapshot;
    if (auto sysinfo = tui_legacy_get<api::SysInfo>(link, "/stat/sysinfo"); sysinfo && !sysinfo->empty()) {
        snapshot.sysinfo = std::move(sysinfo->back());
    }
    snapshot.host_system = read_host_system(link);
    snapshot.health = as_text(tui_legacy_get<api::HealthSubsystem>(link, "/stat/health"));
    auto clients = tui_legacy_get<api::LegacyClient>(link, "/stat/sta");
    if (!clients) return std::unexpected(display_api_error(clients.error()));
    snapshot.clients = std::move(*clients);
    snapshot.devices = as_text(tui_legacy_get<api::LegacyDevice>(link, "/stat/device"));
    return snapshot;
}

void refresh_task(TaskLink link, std::shared_ptr<RefreshChannel> channel) {
    send_message(channel, refresh_pass(link));
}

}  // namespace quarn::tui
