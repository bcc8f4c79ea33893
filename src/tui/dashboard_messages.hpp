// What the dashboard's key handler asks the loop to do, and what its background tasks send
// back: the refresh pass's snapshot and an action's outcome.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "api/types/client_records.hpp"
#include "api/types/device_records.hpp"
#include "api/types/system_records.hpp"

namespace quarn::tui {

// MACs are the record's text as the controller wrote it.
struct ClientAction {
    enum class Kind { Kick, Block, Unblock, LockToAp, UnlockFromAp };
    Kind kind = Kind::Kick;
    std::string mac;
    std::string ap_mac;  // LockToAp only
    friend bool operator==(const ClientAction&, const ClientAction&) = default;
};

struct DeviceAction {
    enum class Kind { Restart, Upgrade, Locate };
    Kind kind = Kind::Restart;
    std::string mac;
    bool on = false;  // Locate only: the state the locate light is to take
    friend bool operator==(const DeviceAction&, const DeviceAction&) = default;
};

struct NothingToDo {
    friend bool operator==(const NothingToDo&, const NothingToDo&) = default;
};
struct Quit {
    friend bool operator==(const Quit&, const Quit&) = default;
};
using DashboardCommand = std::variant<NothingToDo, Quit, ClientAction, DeviceAction>;

// One refresh pass whose client request succeeded. A part that failed holds its error text.
struct DashboardSnapshot {
    std::optional<api::SysInfo> sysinfo;
    std::optional<api::HostSystem> host_system;
    std::expected<std::vector<api::HealthSubsystem>, std::string> health;
    std::vector<api::LegacyClient> clients;
    std::expected<std::vector<api::LegacyDevice>, std::string> devices;
};

// A snapshot, or the error text of a pass that failed as a whole.
using RefreshMessage = std::expected<DashboardSnapshot, std::string>;

// The success text of an action, or its error text.
using ActionOutcome = std::expected<std::string, std::string>;

}  // namespace quarn::tui
