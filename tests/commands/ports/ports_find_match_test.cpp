// The query resolution, port matching and texts of `ports find`.
#include "commands/ports/ports_find_match.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "schema/command_meta.hpp"

#include <set>
#include <string>
#include <vector>

namespace quarn::commands {
namespace {

// Every client gets the same id "id", so only MAC, IP, name and host name tell them apart. Each
// MAC is passed in whatever separator form the case needs.
api::LegacyClient client(std::optional<std::string> mac, std::optional<std::string> ip,
                         std::optional<std::string> name,
                         std::optional<std::string> hostname = std::nullopt) {
    api::LegacyClient c;
    c.id = "id";
    c.mac = std::move(mac);
    c.ip = std::move(ip);
    c.name = std::move(name);
    c.hostname = std::move(hostname);
    return c;
}

// last_connection is set only when a MAC or a connected flag is given; otherwise the port has no
// connection record at all. The third LastConnection field is always empty here.
api::PortEntry port(std::uint32_t idx, std::optional<std::string> mac, std::optional<bool> connected) {
    api::PortEntry p;
    p.port_idx = idx;
    if (mac || connected) p.last_connection = api::LastConnection{mac, connected, std::nullopt};
    return p;
}

// Returns the NotFound text, or a marker that fails the comparison when the error is of another
// kind.
std::string not_found_text(const ApiError& error) {
    const auto* nf = error.get<api_error::NotFound>();
    return nf ? nf->text : "<not NotFound>";
}

// ':' and '-' are dropped in any mix, letters are lower-cased, and then exactly 12 hex digits must
// remain. Ten digits, a 'g', fourteen digits, an IP and the empty string each give nullopt.
TEST(ParseMacQuery, AcceptsOnlyTwelveHexDigitsAfterNormalising) {
    const struct {
        const char* query;
        std::optional<std::string> mac;
    } cases[] = {
        {"AA:BB:CC:DD:EE:FF", "aabbccddeeff"},
        {"aa-bb-cc-dd-ee-ff", "aabbccddeeff"},
        {"aabbccddeeff", "aabbccddeeff"},
        {"AaBb:Cc-DdEeFf", "aabbccddeeff"},
        {"aa:bb:cc:dd:ee", std::nullopt},
        {"aabbccddeefg", std::nullopt},
        {"aabbccddeeff00", std::nullopt},
        {"10.0.0.12", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_mac_query(c.query), c.mac) << c.query;
}

// The order of tries is: a MAC query (returned normalised without looking at clients), then an
// exact IP, then a case-insensitive substring of the name or host name. Results come back as
// normalised MACs in list order. Client 4's dash MAC becomes 020000000004. Client 5 is found
// through its host name although its name "Office" does not match. "printer" hits only the
// MAC-less client and so gets "has no MAC" rather than "No client matching".
TEST(ResolvePortQuery, MacIpAndNameWithTheirFailures) {
    const std::vector<api::LegacyClient> clients{
        client("02:00:00:00:00:01", "10.0.0.5", "Kitchen Camera"),
        client(std::nullopt, "10.0.0.6", "No Mac Printer"),
        client("02:00:00:00:00:03", "10.0.0.7", std::nullopt, "kitchen-tablet"),
        client("02-00-00-00-00-04", "10.0.0.6", "Büro PC"),
        client("02:00:00:00:00:05", std::nullopt, "Office", "kitchen-ignored"),
    };
    const struct {
        const char* query;
        std::vector<std::string> macs;  // empty: the failure below
        const char* failure;
    } cases[] = {
        {"02:00:00:00:00:99", {"020000000099"}, ""},        // a MAC needs no client
        {"10.0.0.5", {"020000000001"}, ""},                 // exact IP
        {"10.0.0.6", {}, "No client matching '10.0.0.6'"},  // first IP owner has no MAC: names only, the
                                                            // later owner is not tried
        {"KITCHEN",
         {"020000000001", "020000000003", "020000000005"},
         ""},                            // name, else host name, list order
        {"büro", {"020000000004"}, ""},  // Unicode lower-casing
        {"printer", {}, "Client 'printer' has no MAC"},
        {"nobody", {}, "No client matching 'nobody'"},
        {"10.0.0", {}, "No client matching '10.0.0'"},  // not an exact IP, and no name holds it
    };
    for (const auto& c : cases) {
        auto resolved = resolve_port_query(c.query, clients);
        if (c.macs.empty()) {
            ASSERT_FALSE(resolved) << c.query;
            EXPECT_EQ(not_found_text(resolved.error()), c.failure);
        } else {
            ASSERT_TRUE(resolved) << c.query;
            EXPECT_EQ(*resolved, c.macs) << c.query;
        }
    }
}

// The empty query is a substring of every name. The client with neither a name nor a host name is
// left out.
TEST(ResolvePortQuery, EmptyQueryMatchesEveryNamedClient) {
    const std::vector<api::LegacyClient> clients{client("02:00:00:00:00:01", std::nullopt, "a"),
                                                 client("02:00:00:00:00:02", std::nullopt, std::nullopt)};
    auto resolved = resolve_port_query("", clients);
    ASSERT_TRUE(resolved);
    EXPECT_EQ(*resolved, std::vector<std::string>{"020000000001"});
}

// Two devices in one PortList. The MAC 020000000001 is on Core port 1 (seen, not connected) and on
// QSW-8 port 7 (connected). Port 3 holds a dash-form MAC. The access switch has only a model and a
// MAC without separators, and its last entry has no connection record.
class PortRowsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        api::DeviceWithPorts uplink_switch;
        uplink_switch.mac = "0A:5A:20:00:00:01";
        uplink_switch.name = "Core";
        uplink_switch.port_table = {port(1, "02:00:00:00:00:01", false),  // uplink: seen, not connected
                                    port(2, std::nullopt, true),          // no MAC: never matches
                                    port(3, "02-00-00-00-00-02", std::nullopt)};
        api::DeviceWithPorts access;
        access.mac = "0a5a20000002";
        access.model = "QSW-8";
        access.port_table = {port(7, "02:00:00:00:00:01", true), api::PortEntry{}};
        rows_.add(uplink_switch);
        rows_.add(access);
    }
    api::PortList rows_;
};

// attached_port_rows keeps the list's row order, so Core port 1 comes first. ports_of_mac reorders
// so that connected ports lead, which gives port 7 then port 1.
TEST_F(PortRowsFixture, PortsOfMacPutConnectedFirstAndKeepRowOrder) {
    const auto attached = attached_port_rows(rows_, "020000000001");
    ASSERT_EQ(attached.size(), 2u);
    EXPECT_EQ(*attached[0].port->port_idx(), 1u);
    EXPECT_FALSE(attached[0].connected);

    const auto sorted = ports_of_mac(rows_, "020000000001");
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_EQ(*sorted[0].port->port_idx(), 7u);
    EXPECT_TRUE(sorted[0].connected);
    EXPECT_EQ(*sorted[1].port->port_idx(), 1u);

    // An absent connected flag counts as false; the controller's MAC form does not matter.
    const auto absent = ports_of_mac(rows_, "020000000002");
    ASSERT_EQ(absent.size(), 1u);
    EXPECT_FALSE(absent[0].connected);
    // A MAC seen on no port gives an empty result rather than an error.
    EXPECT_TRUE(ports_of_mac(rows_, "020000000009").empty());
}

// port_matches walks the candidates in order. It drops 020000000009 (seen on no port) and the
// second 020000000001, and keeps every port of each MAC.
TEST_F(PortRowsFixture, MatchesDropUnseenAndRepeatedCandidates) {
    const std::vector<std::string> candidates{"020000000009", "020000000001", "020000000002", "020000000001"};
    const auto matches = port_matches(candidates, rows_);
    ASSERT_EQ(matches.size(), 2u);  // the repeated MAC is one client, not two
    EXPECT_EQ(matches[0].mac, "020000000001");
    EXPECT_EQ(matches[0].ports.size(), 2u);
    EXPECT_EQ(matches[1].mac, "020000000002");

    const std::vector<api::LegacyClient> clients{
        client("02:00:00:00:00:01", std::nullopt, std::nullopt, "cam-host"),
        client("02:00:00:00:00:01", std::nullopt, "Later Name")};
    // The label takes the first client with the MAC, so the host name "cam-host" stands in for its
    // missing name and "Later Name" is ignored. The device is shown by name or else model, with
    // the connected port 7. An unknown client shows "-", and the MAC shows in colon form.
    EXPECT_EQ(port_match_labels(matches, rows_, clients),
              (std::vector<std::string>{"cam-host (02:00:00:00:00:01) on QSW-8 port 7",
                                        "- (02:00:00:00:00:02) on Core port 3"}));
}

// No port index, no device name, model or MAC, and no clients: each of these parts shows "-".
TEST_F(PortRowsFixture, LabelShowsDashForAPortWithoutIndex) {
    api::PortEntry no_index = port(0, "02:00:00:00:00:0a", true);
    no_index.port_idx.reset();
    api::DeviceWithPorts device;
    device.port_table = {no_index};
    api::PortList rows;
    rows.add(device);
    const std::vector<std::string> candidates{"02000000000a"};
    const auto matches = port_matches(candidates, rows);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(port_match_label(matches[0], rows, {}), "- (02:00:00:00:00:0a) on - port -");
}

// Rows follow ports_of_mac order (connected port 7 first). device_name falls back to the model,
// and device_mac is lower-case with colons.
TEST_F(PortRowsFixture, FindRowsCarryConnectedAndHonourFields) {
    const auto ports = ports_of_mac(rows_, "020000000001");
    const auto all = port_find_rows(rows_, ports, std::nullopt);
    ASSERT_EQ(all.size(), 2u);
    std::set<std::string> keys, names;
    for (const auto& [key, value] : all[0].items()) keys.insert(key);
    for (const auto& field : schema::fields::ports_find) names.emplace(field.name);
    EXPECT_EQ(keys, names);  // the command schema's field list
    EXPECT_EQ(all[0]["connected"], true);
    EXPECT_EQ(all[0]["device_name"], "QSW-8");
    EXPECT_EQ(all[1]["connected"], false);
    EXPECT_EQ(all[1]["device_mac"], "0a:5a:20:00:00:01");

    // A FieldSelection keeps only the named keys in each row.
    const auto some = port_find_rows(rows_, ports, FieldSelection{"connected", "port_idx"});
    EXPECT_EQ(some, nlohmann::json::parse(
                        R"([{"connected": true, "port_idx": 7}, {"connected": false, "port_idx": 1}])"));
}

}  // namespace
}  // namespace quarn::commands
