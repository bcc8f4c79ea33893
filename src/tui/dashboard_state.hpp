// DashboardState: everything the dashboard shows and the user has chosen. The loop owns it;
// keys change it, drawing reads it, refresh results are applied to it.
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tui/dashboard_messages.hpp"

namespace quarn::tui {

enum class Panel { Clients, Devices };
enum class SortMode { Total, Name, Ip };

struct ApChoice {
    std::string mac;    // as the controller wrote it
    std::string label;  // the access point's name, or "-"
    friend bool operator==(const ApChoice&, const ApChoice&) = default;
};

namespace overlay {
struct ClientDetail {
    std::string client_id;
    friend bool operator==(const ClientDetail&, const ClientDetail&) = default;
};
struct DeviceDetail {
    std::string mac;  // normalised
    friend bool operator==(const DeviceDetail&, const DeviceDetail&) = default;
};
struct ApPicker {
    std::string client_id;
    std::vector<ApChoice> choices;
    std::size_t selected = 0;
    friend bool operator==(const ApPicker&, const ApPicker&) = default;
};
struct Confirm {
    std::string question;
    DashboardCommand pending;
    friend bool operator==(const Confirm&, const Confirm&) = default;
};
}  // namespace overlay
using Overlay =
    std::variant<overlay::ClientDetail, overlay::DeviceDetail, overlay::ApPicker, overlay::Confirm>;

using Clock = std::chrono::steady_clock;

struct DashboardState {
    std::optional<api::SysInfo> sysinfo;
    std::optional<api::HostSystem> host_system;
    std::vector<api::HealthSubsystem> health;
    std::vector<api::LegacyClient> clients;
    std::vector<api::LegacyDevice> devices;
    std::optional<std::string> health_error;
    std::optional<std::string> devices_error;
    std::map<std::string, std::string> device_names;  // normalised MAC -> name
    std::string filter;
    std::optional<Overlay> overlay;
    std::optional<std::string> last_error;
    std::optional<std::pair<std::string, Clock::time_point>> status_line;
    std::map<std::string, bool> locating;  // normalised MAC -> locate light switched on here
    std::size_t client_selected = 0;
    std::size_t client_offset = 0;
    std::size_t device_selected = 0;
    Panel focus = Panel::Clients;
    bool filter_editing = false;
    bool loading = true;
    SortMode sort_mode = SortMode::Total;
};

DashboardState new_dashboard_state();

// Moves a refresh pass's results into the state; a failed health or device part keeps the
// previous list and sets its error text.
void apply_snapshot(DashboardState& state, DashboardSnapshot snapshot);

std::optional<std::string> device_name_for_mac(const DashboardState& state, std::string_view mac);

// The clients that pass the filter, in the sort order (stable), without copying them.
std::vector<const api::LegacyClient*> visible_clients(const DashboardState& state);

// name, else hostname, else "-".
std::string client_label(const api::LegacyClient& client);

}  // namespace quarn::tui
