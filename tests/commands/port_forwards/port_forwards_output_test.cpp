/*
 * Tests port-forward output over one three-rule fixture: JSON rows, lookup by identifier, a
 * fixed-width table and a ten-line detail view. The fixture has a complete rule, a rule whose id
 * equals the first rule's name, and a rule with only a forward port, covering precedence, empty
 * strings and absent fields. Ports stay the record's text. Empty strings remain "" in JSON but
 * appear as a blank cell in the table and "-" in the detail. Absent values are null or "-".
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "commands/port_forwards/port_forwards_output.hpp"
#include "support/records_from_json.hpp"

namespace quarn::commands {
namespace {

using testing::records_from_json;

const char* const rules_json = R"([
  {"_id": "r1", "name": "web", "enabled": true, "proto": "tcp_udp", "src": "any", "src_port": "",
   "dst_port": "8000-8010", "fwd": "10.0.0.5", "fwd_port": "80", "pfwd_interface": "wan", "log": true},
  {"_id": "web", "name": "Other", "proto": "", "fwd": "10.0.0.6"},
  {"_id": "r3", "fwd_port": "22"}
])";

TEST(PortForwardRows, KeysPortsAsTextsAndNulls) {
    const auto rules = records_from_json<api::PortForward>(rules_json);
    const auto rows = port_forward_rows(rules);
    ASSERT_EQ(rows.size(), 3u);
    // Keys are renamed from the record (fwd becomes destination, dst_port external_port, log
    // logging) and sorted. The empty source_port stays "", not null.
    EXPECT_EQ(
        rows[0].dump(),
        R"({"destination":"10.0.0.5","destination_port":"80","enabled":true,"external_port":"8000-8010",)"
        R"("id":"r1","interface":"wan","logging":true,"name":"web","protocol":"tcp_udp","source":"any",)"
        R"("source_port":""})");
    // Missing booleans become false and missing texts become null.
    EXPECT_EQ(
        rows[2].dump(),
        R"({"destination":null,"destination_port":"22","enabled":false,"external_port":null,"id":"r3",)"
        R"("interface":null,"logging":false,"name":null,"protocol":null,"source":null,"source_port":null})");
}

// Ids must match exactly, so R3 fails, while names ignore ASCII case, so WEB and other find their
// rules.
TEST(FindPortForward, IdExactNameAsciiCaseEarlierNameWins) {
    const auto rules = records_from_json<api::PortForward>(rules_json);
    struct Case {
        const char* identifier;
        const char* found_id;
    };
    // "web" is the first rule's name and the second rule's id: the first rule wins.
    for (const Case& c : {Case{"web", "r1"}, Case{"WEB", "r1"}, Case{"r3", "r3"}, Case{"R3", nullptr},
                          Case{"other", "web"}, Case{"missing", nullptr}}) {
        SCOPED_TRACE(c.identifier);
        const auto found = find_port_forward(rules, c.identifier);
        if (c.found_id == nullptr) {
            EXPECT_FALSE(found);
        } else {
            ASSERT_TRUE(found);
            EXPECT_EQ(found->id, c.found_id);
        }
    }
}

TEST(PortForwardsTable, DestinationCellsEmptyTextsAndStyles) {
    const auto rules = records_from_json<api::PortForward>(rules_json);
    const std::string header = "Name                         Enabled  Protocol   Interface      Destination";
    // Table lines have no leading space. The destination is address:port when both exist and the
    // address alone without a port. It is "-" when the address is absent, even if a port is set.
    // An empty protocol is a blank cell, an absent one "-", and a missing enabled flag reads no.
    const std::string body = "\n" + std::string(86, '-') +
                             "\nweb                          yes      tcp_udp    wan            10.0.0.5:80"
                             "\nOther                        no                  -              10.0.0.6"
                             "\n-                            no       -          -              -";
    EXPECT_EQ(port_forwards_table_text(rules, false), header + body);
    // Only the header is styled; the rule and the lines never are.
    EXPECT_EQ(port_forwards_table_text(rules, true), "\x1b[1m" + header + "\x1b[0m" + body);
    // With no rules the table is still the header and the dashes, with no trailing newline.
    EXPECT_EQ(port_forwards_table_text({}, false), header + "\n" + std::string(86, '-'));
}

// The name heads the text and is bold only when styled. Booleans read true/false, and the empty
// source port shows as "-" like absent fields.
TEST(PortForwardDetail, TenLinesEmptyAndAbsentAsDash) {
    const auto rules = records_from_json<api::PortForward>(rules_json);
    EXPECT_EQ(port_forward_detail_text(rules[0], true),
              "\x1b[1mweb\x1b[0m\n"
              "  ID                 r1\n"
              "  Enabled            true\n"
              "  Protocol           tcp_udp\n"
              "  Interface          wan\n"
              "  Source             any\n"
              "  Source port        -\n"
              "  External port      8000-8010\n"
              "  Destination        10.0.0.5\n"
              "  Destination port   80\n"
              "  Logging            true");
    EXPECT_EQ(port_forward_detail_text(rules[2], false),
              "-\n"
              "  ID                 r3\n"
              "  Enabled            false\n"
              "  Protocol           -\n"
              "  Interface          -\n"
              "  Source             -\n"
              "  Source port        -\n"
              "  External port      -\n"
              "  Destination        -\n"
              "  Destination port   22\n"
              "  Logging            false");
}

}  // namespace
}  // namespace quarn::commands
