/*
 * Checks how merged client records become text tables, JSON rows and detail views. The helpers
 * build api::MergedClient and api::LegacyClient values, and each test compares the exact strings
 * from clients_table, top_clients_table and client_detail_text, or parses the JSON from
 * print_clients, client_rows and client_detail_json. OutputCapture catches stdout and stderr
 * separately, so the count line on stderr is checked apart from the table on stdout. The last test
 * requires the streamed JSON writers to give the same text as to_pretty_json over the nlohmann
 * rows, for several selections and page sizes.
 */
#include "commands/clients/clients_output.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "commands/clients/clients_detail.hpp"
#include "commands/clients/clients_json.hpp"
#include "output/json_writer.hpp"
#include "output/print.hpp"
#include "support/output_capture.hpp"

namespace quarn::commands {
namespace {

// Builds a client whose MAC is copied into both halves. With with_station false, legacy stays
// empty and the tables show '-' in the IP column.
api::MergedClient merged(std::optional<std::string> mac, std::optional<std::string> name,
                         std::optional<std::string> type, std::optional<std::string> ip,
                         bool with_station = true) {
    api::MergedClient m;
    m.client.mac_address = mac;
    m.client.name = std::move(name);
    m.client.client_type = std::move(type);
    m.client.ip_address = "10.9.9.9";  // never shown: the IP comes from the station
    if (with_station) {
        api::LegacyClient s;
        s.id = "id";
        s.mac = mac;
        s.ip = std::move(ip);
        m.legacy = std::move(s);
    }
    return m;
}

TEST(ClientsTable, EmptyListHeaderRuleAndCountLine) {
    testing::OutputCapture capture;
    // Even with no rows, the header and its 50-dash rule go to stdout, while a blank line and the
    // count line go to stderr.
    ASSERT_TRUE(print_clients({}, {.quiet = false, .format = OutputFormat::Text}));
    EXPECT_EQ(capture.out(),
              "Name   MAC                 IP              Type\n" + std::string(50, '-') + "\n");
    EXPECT_EQ(capture.err(), "\n0 clients\n");
}

TEST(ClientsTable, RowsAlignOnTheLongestNameAndStripTheMacSuffix) {
    std::vector<api::MergedClient> clients{
        merged("AA:BB:CC:DD:EE:FF", "Laptop ee:ff", "WIRELESS", "192.168.1.20"),
        merged(std::nullopt, "Thermostat", std::nullopt, std::nullopt),
        merged("AA-BB-CC-DD-EE-01", "nostation", "WIRED", std::nullopt, false),
    };
    // The name column grows to fit the longest shown name. Thermostat is 10 wide, six more than
    // the header Name, so the rule grows from 50 to 56 dashes. The trailing ee:ff is dropped from
    // the Laptop name, MACs are lower-cased with colons whatever their separators, and missing
    // fields print as '-'.
    const std::string expected = "Name         MAC                 IP              Type\n" +
                                 std::string(56, '-') +
                                 "\n"
                                 " Laptop      aa:bb:cc:dd:ee:ff   192.168.1.20    WIRELESS\n"
                                 " Thermostat  -                   -               -\n"
                                 " nostation   aa:bb:cc:dd:ee:01   -               WIRED";
    // false turns colour off, and the table ends without a trailing newline.
    EXPECT_EQ(clients_table(clients, false), expected);
}

TEST(ClientsTable, WideNamesStayAlignedAndControlCharactersAreReplaced) {
    std::vector<api::MergedClient> clients{merged("aa:bb:cc:dd:ee:01", "電話", "WIRED", "1.2.3.4"),
                                           merged("aa:bb:cc:dd:ee:02", "a\x1b[31mb", "WIRED", "1.2.3.5")};
    const std::string table = clients_table(clients, false);
    // No escape byte from a name may survive anywhere in the table.
    EXPECT_EQ(table.find('\x1b'), std::string::npos);
    // "電話" is four columns wide: both rows put the MAC at the same column.
    EXPECT_NE(table.find("\n 電話  aa:bb:cc:dd:ee:01"), std::string::npos) << table;
    // Once the escape sequence is taken out the name reads ab, two columns wide. It is padded by
    // two more spaces, so its MAC starts at the same column as the wide row's.
    EXPECT_NE(table.find("\n ab    aa:bb:cc:dd:ee:02"), std::string::npos) << table;
}

TEST(ClientsTable, ColourOnATerminal) {
    std::vector<api::MergedClient> clients{merged("aa:bb:cc:dd:ee:ff", "tv", "WIRED", "1.2.3.4")};
    // With colour, the header and the name sit inside bold codes and the rule and MAC inside dim
    // codes. The padding stays inside the codes, so visible widths match the plain table.
    const std::string table = clients_table(clients, true);
    EXPECT_EQ(table,
              "\x1b[1mName   MAC                 IP              Type\x1b[0m\n\x1b[2m" +
                  std::string(50, '-') +
                  "\x1b[0m\n \x1b[1mtv   \x1b[0m \x1b[2maa:bb:cc:dd:ee:ff  \x1b[0m 1.2.3.4         WIRED");
}

TEST(ClientsTable, JsonModeBareArrayAndQuiet) {
    std::vector<api::MergedClient> clients{merged("aa:bb:cc:dd:ee:ff", "tv", "WIRED", "1.2.3.4", false)};
    // Both quiet settings must give the same bare JSON array on stdout; quiet only removes the
    // count line from stderr.
    for (bool quiet : {false, true}) {
        testing::OutputCapture capture;
        ASSERT_TRUE(print_clients(clients, {.quiet = quiet, .format = OutputFormat::Json}));
        auto value = nlohmann::json::parse(capture.out());
        ASSERT_TRUE(value.is_array());
        ASSERT_EQ(value.size(), 1u);
        // Each row carries all 13 keys, and without a station ip is null rather than the client's
        // own address.
        EXPECT_EQ(value[0].size(), 13u);
        EXPECT_TRUE(value[0]["ip"].is_null());
        EXPECT_EQ(capture.err(), quiet ? "" : "\n1 clients\n");
    }
    testing::OutputCapture capture;
    ASSERT_TRUE(print_clients({}, {.quiet = false, .format = OutputFormat::Json}));
    // An empty list still prints a valid JSON array followed by a newline.
    EXPECT_EQ(capture.out(), "[]\n");
}

TEST(ClientRows, SelectionKeepsOnlyListedKeys) {
    std::vector<api::MergedClient> clients{merged("aa:bb:cc:dd:ee:ff", "tv", "WIRED", "1.2.3.4")};
    // Only the listed keys are kept, and the dump shows them in key order rather than selection
    // order.
    auto rows = client_rows(clients, FieldSelection{"name", "mac"});
    EXPECT_EQ(rows.dump(), R"([{"mac":"aa:bb:cc:dd:ee:ff","name":"tv"}])");
    EXPECT_EQ(client_rows(clients, std::nullopt)[0].size(), 13u);
}

// Every station gets the same IP, so only name, MAC and counters vary between rows.
api::LegacyClient station(std::optional<std::string> mac, std::optional<std::string> name,
                          std::optional<std::uint64_t> tx, std::optional<std::uint64_t> rx) {
    api::LegacyClient s;
    s.id = "x";
    s.mac = std::move(mac);
    s.name = std::move(name);
    s.ip = "10.0.0.2";
    s.tx_bytes = tx;
    s.rx_bytes = rx;
    return s;
}

TEST(TopClients, RowsAndTable) {
    std::vector<api::LegacyClient> stations{station("AA:BB:CC:DD:EE:FF", "nas ee:ff", 2048, 1048576),
                                            station(std::nullopt, std::nullopt, 5, std::nullopt)};
    StationRefs refs(stations.begin(), stations.end());
    // Total is tx plus rx: 2048 + 1048576 = 1050624. A missing rx makes total null instead of
    // falling back to tx. The name suffix is stripped, a missing name becomes '-', and a missing
    // MAC stays null.
    EXPECT_EQ(
        top_client_rows(refs).dump(),
        R"([{"ip":"10.0.0.2","mac":"aa:bb:cc:dd:ee:ff","name":"nas","rx_bytes":1048576,"total_bytes":1050624,"tx_bytes":2048},)"
        R"({"ip":"10.0.0.2","mac":null,"name":"-","rx_bytes":null,"total_bytes":null,"tx_bytes":5}])");
    // Sizes use steps of 1024 with one decimal. 2048 gives 2.0 KB, 1048576 gives 1.0 MB and
    // 1050624 also rounds to 1.0 MB, while small counts print as 5 B.
    const std::string expected =
        "Name   MAC                 IP                      TX         RX      Total\n" +
        std::string(70, '-') +
        "\n"
        " nas   aa:bb:cc:dd:ee:ff   10.0.0.2            2.0 KB     1.0 MB     1.0 MB\n"
        " -     -                   10.0.0.2               5 B          -          -";
    EXPECT_EQ(top_clients_table(refs, false), expected);
    // With no rows only the header and rule remain, with no newline after the rule.
    EXPECT_EQ(top_clients_table({}, false),
              "Name   MAC                 IP                      TX         RX      Total\n" +
                  std::string(70, '-'));
}

TEST(ClientDetail, WiredHidesRadioLinesButJsonKeepsThem) {
    api::LegacyClient s = station("AA:BB:CC:DD:EE:FF", std::nullopt, 1024, 2048);
    s.hostname = "printer";
    s.is_wired = true;
    s.signal = -60;
    s.essid = "home";
    s.ap_mac = "11:22:33:44:55:66";
    s.uptime = 3600;
    s.network = "LAN";
    s.vlan = 10;
    // A wired station drops the signal, SSID and AP lines from the text. The hostname stands in
    // for the missing name, the MAC is normalised, and 3600 seconds reads as 1h 0m.
    EXPECT_EQ(
        client_detail_text(s, false),
        "printer\n  MAC:     aa:bb:cc:dd:ee:ff\n  IP:      10.0.0.2\n  Type:    Wired\n  Uptime:  1h 0m\n"
        "  TX:      1.0 KB\n  RX:      2.0 KB\n  Network:  LAN\n  VLAN:    10");
    auto json = client_detail_json(s);
    // JSON keeps all 13 keys, radio fields included, even for a wired station.
    EXPECT_EQ(json.size(), 13u);
    EXPECT_EQ(json["mac"], "AA:BB:CC:DD:EE:FF");  // as the controller sent it
    EXPECT_EQ(json["signal"], -60);
    EXPECT_EQ(json["ssid"], "home");
    EXPECT_EQ(json["name"], "printer");
    EXPECT_EQ(json["wired"], true);
}

TEST(ClientDetail, WirelessBlockedAndNameless) {
    api::LegacyClient s;
    s.id = "x";
    s.signal = -67;
    s.essid = "home\nnet";
    s.ap_mac = "112233445566";
    s.blocked = true;
    // A wireless station shows its radio lines. The newline inside the SSID becomes a space, the
    // bare-hex AP MAC gets colons, and with neither name nor hostname the title is '-'.
    EXPECT_EQ(client_detail_text(s, false),
              "-\n  MAC:     -\n  IP:      -\n  Type:    Wireless\n  Signal:  -67 dBm\n  SSID:    home net\n"
              "  AP:      11:22:33:44:55:66\n  Blocked:  yes");
    // Styled, the title is bold and each label dim, with the label's padding inside the dim codes.
    EXPECT_TRUE(client_detail_text(s, true).starts_with("\x1b[1m-\x1b[0m\n  \x1b[2mMAC:   \x1b[0m  -\n"));
    // A missing MAC stays null in JSON rather than becoming '-'.
    EXPECT_TRUE(client_detail_json(s)["mac"].is_null());
}

}  // namespace
}  // namespace quarn::commands

namespace quarn::commands {
namespace {

// The streamed text of the rows is exactly the JSON writer's text of client_rows.
TEST(ClientRowsJson, SameTextAsTheWriterForEveryShapeAndSelection) {
    std::vector<api::MergedClient> clients;
    clients.push_back(merged("AA:BB:CC:DD:EE:FF", "Laptop ee:ff", "WIRELESS", "192.168.1.20"));
    clients.push_back(merged(std::nullopt, std::nullopt, std::nullopt, std::nullopt, false));
    // This name mixes a quote, a backslash, a tab, a control byte, non-ASCII text and a stray
    // byte, so the streamed writer must escape each one exactly as the JSON library does.
    clients.push_back(merged("aa-bb", "quote \" back\\slash\ttab \x01 é 電 \xff bad", "WIRED", "fd00::1"));
    api::MergedClient full = merged("02:5a:10:00:00:01", std::nullopt, "WIRED", "10.0.0.1");
    full.client.hostname = "host";
    full.client.connected_at = "2026-12-01T10:00:00Z";
    full.legacy->essid = "Home\x7f";
    full.legacy->signal = -67;
    // Extreme values check that the streamed writer prints the full 64-bit maximum, zero and large
    // counts exactly.
    full.legacy->uptime = UINT64_MAX;
    full.legacy->tx_bytes = 0;
    full.legacy->rx_bytes = 123456789012345;
    full.legacy->vlan = 4094;
    full.legacy->network = "IoT";
    full.legacy->blocked = true;
    clients.push_back(full);

    // The selections cover all fields, a subset, a repeated key and an empty key list.
    const std::optional<FieldSelection> selections[] = {std::nullopt, FieldSelection{"name", "mac"},
                                                        FieldSelection{"vlan", "blocked", "vlan"},
                                                        FieldSelection{}};
    for (const auto& fields : selections) {
        EXPECT_EQ(client_rows_json(clients, fields), to_pretty_json(client_rows(clients, fields)));
        // Each limit takes that many clients from the front, 0 giving an empty page, and both
        // writers get the same envelope numbers.
        for (std::size_t limit : {0u, 1u, 4u}) {
            const std::span<const api::MergedClient> page(clients.data(), limit);
            EXPECT_EQ(client_list_envelope_json(page, fields, limit, 7, 4),
                      to_pretty_json(list_envelope(client_rows(page, fields), limit, 7, 4)));
        }
    }
    // An empty list streams as [] with no trailing newline.
    EXPECT_EQ(client_rows_json({}, std::nullopt), "[]");
}

}  // namespace
}  // namespace quarn::commands
