// Test data of the dashboard tests: clients and devices built field by field.
#pragma once

#include <optional>
#include <string>

#include "tui/dashboard_state.hpp"

namespace quarn::tui::testing {

// Builds a client with only the id, name, addresses and byte counters set. Every other field keeps
// its default, so tests set flags such as is_wired or blocked afterwards. The counters default to
// nullopt, so most calls can leave them out.
inline api::LegacyClient client(std::string id, std::optional<std::string> name,
                                std::optional<std::string> ip, std::optional<std::string> mac,
                                std::optional<std::uint64_t> tx = std::nullopt,
                                std::optional<std::uint64_t> rx = std::nullopt) {
    api::LegacyClient c;
    c.id = std::move(id);
    c.name = std::move(name);
    c.ip = std::move(ip);
    c.mac = std::move(mac);
    c.tx_bytes = tx;
    c.rx_bytes = rx;
    return c;
}

// Builds a device from MAC, name and type only. A nullopt MAC gives a device with no address,
// which the tests use for rows that must be skipped.
inline api::LegacyDevice device(std::optional<std::string> mac, std::optional<std::string> name,
                                std::optional<std::string> type = std::nullopt) {
    api::LegacyDevice d;
    d.mac = std::move(mac);
    d.name = std::move(name);
    d.type = std::move(type);
    return d;
}

inline DashboardSnapshot snapshot(std::vector<api::LegacyClient> clients,
                                  std::vector<api::LegacyDevice> devices = {}) {
    // The aggregate is filled by position, so this order has to follow the member order of
    // DashboardSnapshot. The first two members stay empty and health is an empty list.
    return DashboardSnapshot{std::nullopt, std::nullopt, std::vector<api::HealthSubsystem>{},
                             std::move(clients), std::move(devices)};
}

}  // namespace quarn::tui::testing
