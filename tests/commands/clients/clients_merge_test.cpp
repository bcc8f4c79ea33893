/*
 * Tests the client-merging helpers: filtering clients by type and name, pairing each client with
 * the legacy station of the same normalised MAC, the StationsByMac table behind that pairing,
 * looking up one station by MAC, and ordering stations by traffic. The client and station helpers
 * build records with only the fields these rules read. Pairing is checked against small hand-made
 * cases and against reference_pairing, a map-based restatement of the rule, over 3000 addresses
 * that spelled writes in keyed and unkeyed forms.
 */
#include "commands/clients/clients_merge.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "api/types/mac.hpp"

namespace quarn::commands {
namespace {

// Builds an api::Client with only MAC, name, type and hostname set; every other field keeps its
// default.
api::Client client(std::optional<std::string> mac, std::optional<std::string> name = std::nullopt,
                   std::optional<std::string> type = std::nullopt,
                   std::optional<std::string> hostname = std::nullopt) {
    api::Client c;
    c.mac_address = std::move(mac);
    c.name = std::move(name);
    c.client_type = std::move(type);
    c.hostname = std::move(hostname);
    return c;
}

// Builds a legacy station whose tx and rx byte counters may be absent, which the traffic tests
// rely on.
api::LegacyClient station(std::string id, std::optional<std::string> mac,
                          std::optional<std::uint64_t> tx = std::nullopt,
                          std::optional<std::uint64_t> rx = std::nullopt) {
    api::LegacyClient s;
    s.id = std::move(id);
    s.mac = std::move(mac);
    s.tx_bytes = tx;
    s.rx_bytes = rx;
    return s;
}

// Each row states one filter rule. Types must equal "WIRED" or "WIRELESS" exactly, and setting
// both flags keeps nothing. The name search is a case-insensitive substring test on the name, or
// on the hostname only when there is no name.
TEST(ClientFilter, Table) {
    struct Case {
        const char* what;
        api::Client client;
        ClientFilter filter;
        bool keep;
    };
    // A client with neither name nor hostname matches the search "-", and an empty search matches
    // every client. Lower-casing also covers non-ASCII letters such as É.
    const Case cases[] = {
        {"no filter keeps all", client("a"), {}, true},
        {"wired exact",
         client("a", "x", "WIRED"),
         {.wired = true, .wireless = false, .name = std::nullopt},
         true},
        {"wired lower case dropped",
         client("a", "x", "wired"),
         {.wired = true, .wireless = false, .name = std::nullopt},
         false},
        {"wired without type dropped",
         client("a", "x"),
         {.wired = true, .wireless = false, .name = std::nullopt},
         false},
        {"wireless exact",
         client("a", "x", "WIRELESS"),
         {.wired = false, .wireless = true, .name = std::nullopt},
         true},
        {"wireless lower case dropped",
         client("a", "x", "wireless"),
         {.wired = false, .wireless = true, .name = std::nullopt},
         false},
        {"both flags keep nothing",
         client("a", "x", "WIRED"),
         {.wired = true, .wireless = true, .name = std::nullopt},
         false},
        {"name case-insensitive substring",
         client("a", "my laptop pro"),
         {.wired = false, .wireless = false, .name = "LAPTOP"},
         true},
        {"name mismatch", client("a", "phone"), {.wired = false, .wireless = false, .name = "laptop"}, false},
        {"hostname when no name",
         client("a", std::nullopt, std::nullopt, "Kitchen-Pi"),
         {.wired = false, .wireless = false, .name = "pi"},
         true},
        {"name wins over hostname",
         client("a", "tv", std::nullopt, "kitchen"),
         {.wired = false, .wireless = false, .name = "kitchen"},
         false},
        {"neither is dash", client("a"), {.wired = false, .wireless = false, .name = "-"}, true},
        {"empty search keeps all", client("a", "x"), {.wired = false, .wireless = false, .name = ""}, true},
        {"unicode lower-casing",
         client("a", "ÉCRAN"),
         {.wired = false, .wireless = false, .name = "écran"},
         true},
    };
    // Each row's label is streamed into its failure message, so a failing row can be told apart
    // from the others.
    for (const auto& c : cases) EXPECT_EQ(client_matches_filter(c.client, c.filter), c.keep) << c.what;
}

TEST(MergeClients, PairsByNormalisedMacKeepsOrderAndLength) {
    std::vector<api::Client> clients{client("AA:BB:CC:DD:EE:01"), client(std::nullopt),
                                     client("aa-bb-cc-dd-ee-02"), client("aa:bb:cc:dd:ee:03")};
    std::vector<api::LegacyClient> stations{station("s2", "AABBCCDDEE02"), station("s1", "aa:bb:cc:dd:ee:01"),
                                            station("nomac", std::nullopt),
                                            station("extra", "ff:ff:ff:ff:ff:ff")};
    // Colons, dashes, upper case and bare hex must all pair once normalised. The result has one
    // entry per client in client order, the MAC-less client gets no station, and stations nobody
    // claims are dropped.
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
    std::vector<api::LegacyClient> stations{station("older", "AA:BB:CC:DD:EE:FF"),
                                            station("newer", "aa-bb-cc-dd-ee-ff")};
    // Both clients normalise to the same address. The later station replaces the earlier one for
    // that key, the first client takes it, and the second finds it already claimed.
    auto merged = merge_clients(clients, stations);
    ASSERT_EQ(merged.size(), 2u);
    ASSERT_TRUE(merged[0].legacy);
    EXPECT_EQ(merged[0].legacy->id, "newer");
    EXPECT_FALSE(merged[1].legacy);
}

// The pairing rule written plainly: normalised text -> last station, each claimed once.
std::vector<std::optional<std::string>> reference_pairing(const std::vector<api::Client>& clients,
                                                          const std::vector<api::LegacyClient>& stations) {
    // Keyed by normalised text; assigning again overwrites the entry, so the last station with a
    // given address wins.
    std::map<std::string, std::string> by_mac;
    for (const auto& s : stations)
        if (s.mac) by_mac[normalize_mac(*s.mac)] = s.id;
    std::vector<std::optional<std::string>> paired;
    for (const auto& c : clients) {
        std::optional<std::string> id;
        if (c.mac_address) {
            // extract removes the entry as it reads it, so a later client with the same address
            // gets nothing.
            if (auto node = by_mac.extract(normalize_mac(*c.mac_address))) id = node.mapped();
        }
        paired.push_back(id);
    }
    return paired;
}

// An address in one of several spellings: keyed (hex, any case and separators) or not.
std::string spelled(std::size_t n, std::size_t form) {
    // Twelve hex digits plus the terminator.
    char hex[13];
    // Writes a fixed "02" followed by ten zero-padded hex digits. For n = 1: 7919 % 5000 = 2919 =
    // 0xb67, giving "020000000b67".
    std::snprintf(hex, sizeof hex, "02%010zx", n * 7919 % 5000);
    const std::string h = hex;
    // form picks the spelling. Forms 3 to 5 yield text that is not a twelve-digit hex address,
    // which must still pair by its normalised text.
    switch (form % 6) {
        case 0:
            return h;
        case 1: {
            std::string colon;
            // Joins pairs of digits with colons, e.g. "02:00:00:00:0b:67".
            for (std::size_t i = 0; i < 12; i += 2) colon += (i == 0 ? "" : ":") + h.substr(i, 2);
            return colon;
        }
        case 2: {
            std::string upper = h;
            for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // Upper case with a leading dash and one in the middle, e.g. "-020000-000B67".
            return "-" + upper.substr(0, 6) + "-" + upper.substr(6);
        }
        case 3:
            return h.substr(0, 10);  // too short: no key
        case 4:
            return "\xC3\x84" + h.substr(1);  // not ASCII: no key
        default:
            // The "zz" prefix makes it non-hex; the result is twelve characters for odd n and
            // thirteen for even n.
            return "zz" + h.substr(2) + (n % 2 ? "" : "Z");  // not hex: no key
    }
}

TEST(MergeClients, ManyAddressesInEverySpellingPairLikeTheirNormalisedText) {
    std::vector<api::Client> clients;
    std::vector<api::LegacyClient> stations;
    for (std::size_t i = 0; i < 3000; ++i) {
        // Every 97th station and every 89th client has no MAC. Stations change spelling every five
        // entries while clients change every entry, so one address meets different spellings on
        // each side.
        stations.push_back(
            station("s" + std::to_string(i), i % 97 == 0 ? std::nullopt : std::optional(spelled(i, i / 5))));
        clients.push_back(client(i % 89 == 0 ? std::nullopt : std::optional(spelled(i * 3 + 1, i))));
    }
    const auto expected = reference_pairing(clients, stations);
    const auto merged = merge_clients(clients, stations);
    ASSERT_EQ(merged.size(), expected.size());
    std::size_t paired = 0;
    for (std::size_t i = 0; i < merged.size(); ++i) {
        const std::optional<std::string> id =
            merged[i].legacy ? std::optional(merged[i].legacy->id) : std::nullopt;
        // The index is streamed so a mismatch names the client.
        EXPECT_EQ(id, expected[i]) << i;
        paired += id.has_value();
    }
    // Guards against a generator that pairs almost nothing, which would let the comparison pass
    // trivially.
    EXPECT_GT(paired, 500u);  // the spellings above pair plenty, keyed and not
}

// The list of `clients list` pairs by index exactly as merge_clients pairs by copy.
TEST(PairListedStations, ManyAddressesPairAsMergeClientsDoes) {
    std::vector<api::Client> clients;
    std::vector<api::LegacyClient> stations;
    for (std::size_t i = 0; i < 3000; ++i) {
        // The station's position rides in tx_bytes, since the listed station keeps no id.
        stations.push_back(station("s" + std::to_string(i),
                                   i % 97 == 0 ? std::nullopt : std::optional(spelled(i, i / 5)), i));
        clients.push_back(client(i % 89 == 0 ? std::nullopt : std::optional(spelled(i * 3 + 1, i))));
    }
    const auto expected = reference_pairing(clients, stations);
    api::ClientList list;
    // Clients and stations are added in input order, so index i here is the i-th client of the
    // reference.
    for (const auto& c : clients) list.clients.add(c);
    for (const auto& s : stations) list.stations.add(s);
    // Fills station_of with one entry per client, which the size check below relies on.
    pair_listed_stations(list);
    ASSERT_EQ(list.station_of.size(), expected.size());
    std::size_t paired = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const api::ListedStation* s = list.station(i);
        const std::optional<std::string> id =
            s ? std::optional("s" + std::to_string(*api::station_tx_bytes(*s))) : std::nullopt;
        EXPECT_EQ(id, expected[i]) << i;
        paired += id.has_value();
    }
    EXPECT_GT(paired, 500u);
}

TEST(StationsByMac, KeyedAndOtherAddressesTakenOnceLastWins) {
    // A starting size of 1 forces the table to grow during the hundred inserts that follow.
    StationsByMac table(1);  // grows past its first size
    for (std::size_t i = 0; i < 100; ++i) table.insert_or_assign(spelled(i, i), i);
    table.insert_or_assign("02:00:00:00:00:01", 500);
    // Same address as the line above, written with dashes. It overwrites 500, so take returns 501.
    table.insert_or_assign("02-00-00-00-00-01", 501);
    // Non-hex, non-ASCII text. The next insert is the same text once case and separators are
    // folded, and it replaces this one.
    table.insert_or_assign("\xC3\x84:b", 600);
    // The literal is split so that "b" is not read as part of the preceding \x escape.
    table.insert_or_assign(
        "\xC3\xA4"
        "b",
        601);
    EXPECT_EQ(table.take("020000000001"), 501u);
    // A key can be taken only once; afterwards it is gone in any spelling.
    EXPECT_EQ(table.take("02:00:00:00:00:01"), std::nullopt);
    // Lookups also fold case and drop separators, so "-B" finds the entry stored with "b".
    EXPECT_EQ(table.take("\xC3\xA4-B"), 601u);
    EXPECT_EQ(table.take("\xC3\xA4"
                         "b"),
              std::nullopt);
    // This address was never inserted.
    EXPECT_EQ(table.take("02:00:00:00:00:02"), std::nullopt);
    EXPECT_EQ(table.take("not an address"), std::nullopt);
}

TEST(MergeClients, EmptyInputs) {
    // No clients yields an empty result even when stations exist, and no stations leaves every
    // client unpaired.
    EXPECT_TRUE(merge_clients({}, {station("s", "aa")}).empty());
    auto merged = merge_clients({client("aa")}, {});
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_FALSE(merged[0].legacy);
}

TEST(FindClientByMac, FirstMatchSkipsStationsWithoutMac) {
    std::vector<api::LegacyClient> stations{station("none", std::nullopt),
                                            station("one", "AA:BB:CC:DD:EE:FF"),
                                            station("two", "aa-bb-cc-dd-ee-ff")};
    // The needle must already be normalised, while station MACs are normalised before comparing.
    // The first match in list order wins, so "one" beats "two".
    auto found = find_client_by_mac(stations, "aabbccddeeff");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id, "one");
    // An empty needle finds nothing.
    EXPECT_FALSE(find_client_by_mac(stations, ""));
    EXPECT_FALSE(find_client_by_mac(stations, "aabbccddee00"));
    // Only the normalised text matches: neither upper case nor separators.
    EXPECT_FALSE(find_client_by_mac(stations, "AABBCCDDEEFF"));
    EXPECT_FALSE(find_client_by_mac(stations, "aa:bb:cc:dd:ee:ff"));
    std::vector<api::LegacyClient> others{station("keyed", "aa:bb:cc:dd:ee:ff"), station("short", "AA:BB"),
                                          station("wide",
                                                  "\xC3\x84"
                                                  "A")};
    // Short and non-ASCII station addresses are normalised the same way, so "AA:BB" is found as
    // "aabb".
    EXPECT_EQ(find_client_by_mac(others, "aabb")->id, "short");
    EXPECT_EQ(find_client_by_mac(others,
                                 "\xC3\xA4"
                                 "a")
                  ->id,
              "wide");
    EXPECT_EQ(find_client_by_mac(others, "aabbccddeeff")->id, "keyed");
}

TEST(TrafficOrder, TotalsDescendingStableAndMissingCountersLast) {
    std::vector<api::LegacyClient> stations{station("tx-only", "1", 1'000'000, std::nullopt),
                                            station("a", "2", 10, 10),
                                            station("zero", "3", 0, 0),
                                            station("b", "4", 5, 15),
                                            station("big", "5", 500, 500),
                                            station("none", "6")};
    // Totals are tx + rx: big 1000, a 20, b 20, zero 0. a stays ahead of b because the sort is
    // stable, and stations missing either counter go last in input order.
    sort_clients_by_traffic(stations);
    std::vector<std::string> order;
    for (const auto& s : stations) order.push_back(s.id);
    EXPECT_EQ(order, (std::vector<std::string>{"big", "a", "b", "zero", "tx-only", "none"}));
}

TEST(TrafficOrder, TotalSaturatesAndNeedsBothCounters) {
    // UINT64_MAX + 5 stops at UINT64_MAX instead of wrapping around.
    EXPECT_EQ(total_traffic(station("x", "1", UINT64_MAX, 5)), UINT64_MAX);
    EXPECT_EQ(total_traffic(station("x", "1", 3, 4)), 7u);
    // A missing tx gives no total at all, rather than counting as zero.
    EXPECT_FALSE(total_traffic(station("x", "1", std::nullopt, 4)));
}

TEST(TrafficOrder, StableForManyEqualTotals) {
    std::vector<api::LegacyClient> stations;
    // Even i gets a total of 2 and odd i a total of 1.
    for (int i = 0; i < 50; ++i) stations.push_back(station(std::to_string(i), "m", i % 2 ? 1 : 2, 0));
    sort_clients_by_traffic(stations);
    // All evens come first in their original order, then all odds.
    for (int i = 0; i < 25; ++i) EXPECT_EQ(stations[i].id, std::to_string(2 * i));
    for (int i = 0; i < 25; ++i) EXPECT_EQ(stations[25 + i].id, std::to_string(2 * i + 1));
}

}  // namespace
}  // namespace quarn::commands
