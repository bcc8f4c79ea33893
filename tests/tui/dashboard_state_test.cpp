// Dashboard state: applying refresh results, the device-name index, and the filtered and
// sorted client list.
#include "tui/dashboard_state.hpp"

#include <gtest/gtest.h>

#include "tui/dashboard_fixture.hpp"

namespace quarn::tui {
namespace {

using testing::client;
using testing::device;
using testing::snapshot;

// Collects the ids of visible_clients in display order, so each expectation checks filtering and
// sorting together.
std::vector<std::string> ids(const DashboardState& state) {
    std::vector<std::string> out;
    for (const auto* c : visible_clients(state)) out.push_back(c->id);
    return out;
}

TEST(DashboardState, StartsLoadingWithNothingChosen) {
    const auto state = new_dashboard_state();
    EXPECT_TRUE(state.loading);
    EXPECT_FALSE(state.overlay);
    EXPECT_EQ(state.sort_mode, SortMode::Total);
    EXPECT_EQ(state.focus, Panel::Clients);
    EXPECT_EQ(state.client_selected, 0u);
}

// The first snapshot indexes only the device that has both a MAC and a name, so the count is 1.
// Lookups ignore separators and case: "aabbccddee01" finds "AA:BB:CC:DD:EE:01". The named-less
// aa-bb-…-02 device has no entry.
TEST(DashboardState, SnapshotReplacesDataAndClearsErrors) {
    auto state = new_dashboard_state();
    state.last_error = "action failed";
    auto first = snapshot({client("1", "a", std::nullopt, std::nullopt)},
                          {device("AA:BB:CC:DD:EE:01", "Office AP"), device(std::nullopt, "no mac"),
                           device("aa-bb-cc-dd-ee-02", std::nullopt)});
    first.sysinfo = api::SysInfo{"ctrl", "9.0", std::nullopt, 60};
    apply_snapshot(state, std::move(first));
    EXPECT_FALSE(state.loading);
    EXPECT_FALSE(state.last_error);
    EXPECT_EQ(state.device_names.size(), 1u);
    EXPECT_EQ(device_name_for_mac(state, "aabbccddee01"), "Office AP");
    EXPECT_EQ(device_name_for_mac(state, "aa:bb:cc:dd:ee:02"), std::nullopt);

    // A pass whose device and health requests failed keeps the old lists and their index;
    // one without sysinfo drops the old one.
    auto second = snapshot({});
    // Failed device and health reads keep the previous lists and the name index and record their
    // texts in separate error fields. Clients are still replaced, and sysinfo is cleared when
    // missing.
    second.devices = std::unexpected(std::string("HTTP error: down"));
    second.health = std::unexpected(std::string("Not found: x"));
    state.last_error = "again";
    apply_snapshot(state, std::move(second));
    EXPECT_EQ(state.devices.size(), 3u);
    EXPECT_EQ(state.devices_error, "HTTP error: down");
    EXPECT_EQ(state.health_error, "Not found: x");
    EXPECT_EQ(device_name_for_mac(state, "AA:BB:CC:DD:EE:01"), "Office AP");
    EXPECT_FALSE(state.sysinfo);
    EXPECT_TRUE(state.clients.empty());
    EXPECT_FALSE(state.last_error);
}

// An empty filter shows all clients. Case folding reaches beyond ASCII, so "äR" finds "Ärger". "-"
// matches only client 2, the one without a name, whose address and colon MAC contain no dash.
TEST(DashboardState, FilterMatchesNameAddressOrMacCaseInsensitively) {
    auto state = new_dashboard_state();
    apply_snapshot(state, snapshot({client("1", "Phone", "10.0.0.5", "aa:bb:cc:dd:ee:ff"),
                                    client("2", std::nullopt, "10.0.1.7", "11:22:33:44:55:66"),
                                    client("3", "Ärger", std::nullopt, std::nullopt)}));
    struct Case {
        std::string filter;
        std::vector<std::string> expected;
    };
    for (const auto& c : std::vector<Case>{{"", {"1", "2", "3"}},
                                           {"AA:BB", {"1"}},
                                           {"pho", {"1"}},
                                           {"10.0.", {"1", "2"}},
                                           {"-", {"2"}},
                                           {"äR", {"3"}},
                                           {"zzz", {}}}) {
        state.filter = c.filter;
        EXPECT_EQ(ids(state), c.expected) << c.filter;
    }
}

TEST(DashboardState, SortOrdersAreStable) {
    auto state = new_dashboard_state();
    apply_snapshot(state, snapshot({client("a", "beta", "10.0.0.10", std::nullopt, 5, 5),
                                    client("b", "Alpha", "10.0.0.2", std::nullopt, 1, std::nullopt),
                                    client("c", std::nullopt, std::nullopt, std::nullopt, 20, 0),
                                    client("d", "alpha", "10.0.0.2", std::nullopt, 10, 0)}));
    state.sort_mode = SortMode::Total;
    EXPECT_EQ(ids(state), (std::vector<std::string>{"c", "a", "d", "b"}));
    state.sort_mode = SortMode::Name;
    EXPECT_EQ(ids(state), (std::vector<std::string>{"c", "b", "d", "a"}));
    state.sort_mode = SortMode::Ip;
    EXPECT_EQ(ids(state), (std::vector<std::string>{"b", "d", "a", "c"}));
}

}  // namespace
}  // namespace quarn::tui
