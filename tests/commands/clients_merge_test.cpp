/*
 * Checks the rules that filter clients, pair them with stations, find a station by MAC and order
 * stations by traffic. The client and station helpers build minimal records, so each case sets
 * only the fields it needs. merge_clients must keep the clients' order and count and attach a
 * station only by MAC after normalising case and separators. sort_clients_by_traffic orders by
 * total_traffic, which needs both counters and saturates.
 */
#include "commands/clients_merge.hpp"

#include <gtest/gtest.h>

namespace quarn::commands {
namespace {

api::Client client(std::optional<std::string> mac, std::optional<std::string> name = std::nullopt,
                   std::optional<std::string> type = std::nullopt, std::optional<std::string> hostname = std::nullopt) {
    api::Client c;
    c.mac_address = std::move(mac);
    c.name = std::move(name);
    c.client_type = std::move(type);
    c.hostname = std::move(hostname);
    return c;
}

api::LegacyClient station(std::string id, std::optional<std::string> mac, std::optional<std::uint64_t> tx = std::nullopt,
                          std::optional<std::uint64_t> rx = std::nullopt) {
    api::LegacyClient s;
    s.id = std::move(id);
    s.mac = std::move(mac);
    s.tx_bytes = tx;
    s.rx_bytes = rx;
    return s;
}

TEST(ClientFilter, Table) {
    struct Case {
        const char* what;
        api::Client client;
        ClientFilter filter;
        bool keep;
    };
    // Type filters compare against the exact upper-case WIRED and WIRELESS, so lower case or a
    // missing type is dropped, and both flags together keep nothing. The name search is a
    // case-insensitive substring match, non-ASCII included. It looks at the name, or at the
    // hostname only when there is no name, or at '-' when there is neither. An empty search keeps
    // every client.
    const Case cases[] = {
        {"no filter keeps all", client("a"), {}, true},
        {"wired exact", client("a", "x", "WIRED"), {.wired = true, .wireless = false, .name = std::nullopt}, true},
        {"wired lower case dropped", client("a", "x", "wired"), {.wired = true, .wireless = false, .name = std::nullopt}, false},
        {"wired without type dropped", client("a", "x"), {.wired = true, .wireless = false, .name = std::nullopt}, false},
        {"wireless exact", client("a", "x", "WIRELESS"), {.wired = false, .wireless = true, .name = std::nullopt}, true},
        {"wireless lower case dropped", client("a", "x", "wireless"), {.wired = false, .wireless = true, .name = std::nullopt}, false},
        {"both flags keep nothing", client("a", "x", "WIRED"), {.wired = true, .wireless = true, .name = std::nullopt}, false},
        {"name case-insensitive substring", client("a", "my laptop pro"), {.wired = false, .wireless = false, .name = "LAPTOP"}, true},
        {"name mismatch", client("a", "phone"), {.wired = false, .wireless = false, .name = "laptop"}, false},
        {"hostname when no name", client("a", std::nullopt, std::nullopt, "Kitchen-Pi"), {.wired = false, .wireless = false, .name = "pi"}, true},
        {"name wins over hostname", client("a", "tv", std::nullopt, "kitchen"), {.wired = false, .wireless = false, .name = "kitchen"}, false},
        {"neither is dash", client("a"), {.wired = false, .wireless = false, .name = "-"}, true},
        {"empty search keeps all", client("a", "x"), {.wired = false, .wireless = false, .name = ""}, true},
        {"unicode lower-casing", client("a", "ÉCRAN"), {.wired = false, .wireless = false, .name = "écran"}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(client_matches_filter(c.client, c.filter), c.keep) << c.what;
}

TEST(MergeClients, PairsByNormalisedMacKeepsOrderAndLength) {
    std::vector<api::Client> clients{client("AA:BB:CC:DD:EE:01"), client(std::nullopt), client("aa-bb-cc-dd-ee-02"),
                                     client("aa:bb:cc:dd:ee:03")};
    std::vector<api::LegacyClient> stations{station("s2", "AABBCCDDEE02"), station("s1", "aa:bb:cc:dd:ee:01"),
                                            station("nomac", std::nullopt), station("extra", "ff:ff:ff:ff:ff:ff")};
    // The result has one entry per client, in client order. MACs match whether written with
    // colons, dashes or no separators. Stations without a MAC are not paired, and the extra
    // station with no client is dropped.
    auto merged = merge_clients(clients, stations);
    ASSERT_EQ(merged.size(), 4u);
    EXPECT_EQ(merged[0].client.mac_address, "AA:BB:CC:DD:EE:01");
    ASSERT_TRUE(merged[0].legacy);
    EXPECT_EQ(merged[0].legacy->id, "s1");
    EXPECT_FALSE(merged[1].legacy);  // no macAddress: no station
    ASSERT_TRUE(merged[2].legacy);
    EXPECT_EQ(merged[2].legacy->id, "s2");
    EXPECT_FALSE(merged[3].legacy);  // no station of that MAC
}

TEST(MergeClients, LastStationOfAMacWinsAndIsClaimedOnce) {
    std::vector<api::Client> clients{client("aa:bb:cc:dd:ee:ff", "first"), client("AABBCCDDEEFF", "second")};
    std::vector<api::LegacyClient> stations{station("older", "AA:BB:CC:DD:EE:FF"), station("newer", "aa-bb-cc-dd-ee-ff")};
    // Both stations normalise to one MAC, so the later one, newer, replaces older. Once the first
    // client takes it, the second client with the same MAC gets no station.
    auto merged = merge_clients(clients, stations);
    ASSERT_EQ(merged.size(), 2u);
    ASSERT_TRUE(merged[0].legacy);
    EXPECT_EQ(merged[0].legacy->id, "newer");
    EXPECT_FALSE(merged[1].legacy);
}

TEST(MergeClients, EmptyInputs) {
    // No clients gives an empty result even when stations exist; a client with no stations keeps
    // its place with no station.
    EXPECT_TRUE(merge_clients({}, {station("s", "aa")}).empty());
    auto merged = merge_clients({client("aa")}, {});
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_FALSE(merged[0].legacy);
}

TEST(FindClientByMac, FirstMatchSkipsStationsWithoutMac) {
    std::vector<api::LegacyClient> stations{station("none", std::nullopt), station("one", "AA:BB:CC:DD:EE:FF"),
                                            station("two", "aa-bb-cc-dd-ee-ff")};
    // The search MAC is normalised too. The station without a MAC is skipped and the first of the
    // two equal MACs, one, wins, while an empty search finds nothing.
    auto found = find_client_by_mac(stations, "aabbccddeeff");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id, "one");
    EXPECT_FALSE(find_client_by_mac(stations, ""));
    EXPECT_FALSE(find_client_by_mac(stations, "aabbccddee00"));
}

TEST(TrafficOrder, TotalsDescendingStableAndMissingCountersLast) {
    std::vector<api::LegacyClient> stations{
        station("tx-only", "1", 1'000'000, std::nullopt), station("a", "2", 10, 10), station("zero", "3", 0, 0),
        station("b", "4", 5, 15), station("big", "5", 500, 500), station("none", "6")};
    // Totals are big 1000, a 20, b 20 and zero 0. a stays ahead of b because the sort is stable.
    // tx-only comes after zero because without rx it has no total, just like none.
    sort_clients_by_traffic(stations);
    std::vector<std::string> order;
    for (const auto& s : stations) order.push_back(s.id);
    EXPECT_EQ(order, (std::vector<std::string>{"big", "a", "b", "zero", "tx-only", "none"}));
}

TEST(TrafficOrder, TotalSaturatesAndNeedsBothCounters) {
    // 3 + 4 gives 7, UINT64_MAX + 5 stops at UINT64_MAX instead of wrapping, and a missing tx
    // gives no total.
    EXPECT_EQ(total_traffic(station("x", "1", UINT64_MAX, 5)), UINT64_MAX);
    EXPECT_EQ(total_traffic(station("x", "1", 3, 4)), 7u);
    EXPECT_FALSE(total_traffic(station("x", "1", std::nullopt, 4)));
}

TEST(TrafficOrder, StableForManyEqualTotals) {
    std::vector<api::LegacyClient> stations;
    // Even ids get tx 2 and odd ids tx 1, all with rx 0, so a stable sort puts the 25 even ids
    // first in their original order, then the 25 odd ones.
    for (int i = 0; i < 50; ++i) stations.push_back(station(std::to_string(i), "m", i % 2 ? 1 : 2, 0));
    sort_clients_by_traffic(stations);
    for (int i = 0; i < 25; ++i) EXPECT_EQ(stations[i].id, std::to_string(2 * i));
    for (int i = 0; i < 25; ++i) EXPECT_EQ(stations[25 + i].id, std::to_string(2 * i + 1));
}

}  // namespace
}  // namespace quarn::commands
