// port-forwards list and show end to end: the real binary against the simulated controller.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/sim_cli.hpp"

namespace quarn::testing {
namespace {

using json = nlohmann::json;
using ::testing::HasSubstr;

// The second rule's _id "web" equals the first rule's name apart from case, and its proto is an
// empty string. The third rule has only fwd_port, and site_id never reaches the output.
const char* const rules_json = R"([
  {"_id": "r1", "name": "Web", "enabled": true, "proto": "tcp_udp", "src": "any", "dst_port": "8000-8010",
   "fwd": "10.0.0.5", "fwd_port": "80", "pfwd_interface": "wan", "log": true, "site_id": "s"},
  {"_id": "web", "name": "SSH", "proto": "", "fwd": "10.0.0.6"},
  {"_id": "r3", "fwd_port": "22"}
])";

// Unlike the networks table, rows have no leading space. Destination is fwd and fwd_port joined by
// a colon, or fwd alone when there is no port, or "-" when fwd is missing even if a port is
// present. The empty protocol prints blank here, while the detail view shows "-".
const std::string list_text =
    "Name                         Enabled  Protocol   Interface      Destination\n" + std::string(86, '-') +
    "\nWeb                          yes      tcp_udp    wan            10.0.0.5:80"
    "\nSSH                          no                  -              10.0.0.6"
    "\n-                            no       -          -              -\n";

class PortForwardsE2E : public SimCliTest {
  protected:
    void SetUp() override {
        fixtures([](sim::Fixtures& f) { f.port_forwards = sim::Json::parse(rules_json); });
    }
};

// In text mode, standard error carries the count line as "3 port forwards", and --quiet leaves it
// empty.
TEST_F(PortForwardsE2E, ListTextJsonCountLineAndQuiet) {
    auto text = quarn({"port-forwards", "list", "-o", "text"});
    ASSERT_EQ(text.exit_code, 0) << text.err;
    EXPECT_EQ(text.out, list_text);
    EXPECT_EQ(text.err, "\n3 port forwards\n");
    EXPECT_EQ(quarn({"port-forwards", "list", "-o", "text", "--quiet"}).err, "");

    auto piped = quarn({"port-forwards", "list"});
    ASSERT_EQ(piped.exit_code, 0) << piped.err;
    EXPECT_EQ(piped.err, "\n3 port forwards\n");
    const json rows = json::parse(piped.out);
    ASSERT_EQ(rows.size(), 3u);
    // The controller names map to output keys: _id to id, proto to protocol, src to source,
    // dst_port to external_port, fwd to destination, fwd_port to destination_port, pfwd_interface
    // to interface and log to logging. A missing source port is null.
    EXPECT_EQ(rows[0], json::parse(R"({"destination": "10.0.0.5", "destination_port": "80", "enabled": true,
        "external_port": "8000-8010", "id": "r1", "interface": "wan", "logging": true, "name": "Web",
        "protocol": "tcp_udp", "source": "any", "source_port": null})"));
    // In JSON, the third rule keeps its port as destination_port while destination is null,
    // instead of the text table's single "-".
    EXPECT_THAT(piped.out,
                HasSubstr("\n  {\n    \"destination\": null,\n    \"destination_port\": \"22\",\n"));
}

// On a terminal the default is the text table, and only the header is bold. The rule and rows stay
// plain, unlike the networks and ports tables.
TEST_F(PortForwardsE2E, ListOnATerminalStylesTheHeaderOnly) {
    auto result = quarn({"port-forwards", "list"}, StdoutMode::Terminal);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    // Everything after the header's newline is the rule and rows of list_text, unchanged.
    EXPECT_EQ(result.out,
              "\x1b[1mName                         Enabled  Protocol   Interface      Destination\x1b[0m\n" +
                  list_text.substr(list_text.find('\n') + 1));
}

TEST_F(PortForwardsE2E, ShowByIdOrNameFirstMatchWins) {
    const std::string web =
        "Web\n"
        "  ID                 r1\n"
        "  Enabled            true\n"
        "  Protocol           tcp_udp\n"
        "  Interface          wan\n"
        "  Source             any\n"
        "  Source port        -\n"
        "  External port      8000-8010\n"
        "  Destination        10.0.0.5\n"
        "  Destination port   80\n"
        "  Logging            true\n";
    // "web" names the first rule and is the second rule's id: the first wins.
    for (const char* identifier : {"r1", "web", "WEB"}) {
        auto result = quarn({"port-forwards", "show", identifier, "-o", "text"});
        ASSERT_EQ(result.exit_code, 0) << result.err;
        EXPECT_EQ(result.out, web) << identifier;
        EXPECT_EQ(result.err, "");  // no count line
    }
    // The lowercase "ssh" finds the name "SSH". In JSON the empty protocol stays "", and the
    // missing enabled and log become false.
    auto json_show = quarn({"port-forwards", "show", "ssh"});
    ASSERT_EQ(json_show.exit_code, 0) << json_show.err;
    EXPECT_EQ(
        json_show.out,
        "{\n  \"destination\": \"10.0.0.6\",\n  \"destination_port\": null,\n  \"enabled\": false,\n"
        "  \"external_port\": null,\n  \"id\": \"web\",\n  \"interface\": null,\n  \"logging\": false,\n"
        "  \"name\": \"SSH\",\n  \"protocol\": \"\",\n  \"source\": null,\n  \"source_port\": null\n}\n");
    // The empty protocol shows "-" in the detail view.
    EXPECT_THAT(quarn({"port-forwards", "show", "SSH", "-o", "text"}).out,
                HasSubstr("  Protocol           -\n"));
}

// Names match ignoring case, as "WEB" shows above, but ids must match exactly. The not-found
// message quotes the identifier.
TEST_F(PortForwardsE2E, ShowNotFoundAndARefusedRead) {
    auto missing = quarn({"port-forwards", "show", "R1", "-o", "text"});  // ids match exactly
    EXPECT_EQ(missing.exit_code, 4);
    EXPECT_EQ(missing.out, "");
    const json error = error_object_of(missing.err);
    EXPECT_EQ(error["kind"], "not_found");
    EXPECT_EQ(error["message"], "Not found: Port forward 'R1' not found");

    // A 200 response whose meta.rc is "error" still counts as an API failure. The message carries
    // the HTTP status and meta.msg.
    sim_.fault("GET", legacy("/rest/portforward"),
               sim::Fault::status_with(
                   200, R"({"meta": {"rc": "error", "msg": "api.err.NoPermission"}, "data": []})"));
    // The list and show commands read the same endpoint, so one fault refuses both.
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"port-forwards", "list"}, {"port-forwards", "show", "r1"}}) {
        auto refused = quarn(args);
        EXPECT_EQ(refused.exit_code, 5);
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(error_object_of(refused.err)["message"], "API error (200): api.err.NoPermission");
    }
}

}  // namespace
}  // namespace quarn::testing
