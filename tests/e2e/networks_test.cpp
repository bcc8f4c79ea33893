// networks list and show end to end: the real binary against the simulated controller.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/sim_cli.hpp"

namespace quarn::testing {
namespace {

using json = nlohmann::json;
using ::testing::HasSubstr;

// The three networks cover a full record, a non-ASCII name with no "default" key, and one with
// neither name nor vlanId. The expectations below show the gaps: a missing name or VLAN prints "-"
// in text and null in JSON, and a missing "default" reads as no or false.
const char* const networks_json = R"([
  {"id": "n1", "name": "Default", "enabled": true, "vlanId": 1, "default": true, "management": "GATEWAY"},
  {"id": "n2", "name": "Gäste", "enabled": false, "vlanId": 20},
  {"id": "n3", "enabled": true}
])";

// The first configuration's name "Default" and the second's _id "default" differ only in case, so
// `show default` can match both. The show test relies on this clash to check which one wins.
const char* const configs_json = R"([
  {"_id": "c1", "name": "Default", "purpose": "corporate", "ip_subnet": "10.0.0.1/24", "enabled": true,
   "dhcpd_enabled": true, "dhcpd_dns_1": "1.1.1.1", "dhcpd_dns_2": "9.9.9.9", "mdns_enabled": true,
   "x_wpa_passphrase": "not-shown"},
  {"_id": "default", "name": "Later", "vlan": 30, "lte_lan_enabled": true}
])";

// Rows start with one space and the header does not. The Gäste row puts its VLAN value at the same
// character column as the ASCII rows, so column padding counts characters, not the two UTF-8 bytes
// of ä.
const std::string list_text = "Name                           VLAN     Enabled    Default\n" +
                              std::string(58, '-') +
                              "\n Default                       1        yes        yes"
                              "\n Gäste                         20       no         no"
                              "\n -                             -        yes        no\n";

// Each test starts from these two fixture tables. A test may call fixtures again to replace them,
// as the paging test does.
class NetworksE2E : public SimCliTest {
  protected:
    void SetUp() override {
        fixtures([](sim::Fixtures& f) {
            f.networks = sim::Json::parse(networks_json);
            f.network_configs = sim::Json::parse(configs_json);
        });
    }
};

// Both the explicit `networks list` and the bare `networks` group print the same table. The count
// line goes to standard error after a blank line, so standard output holds only the table.
TEST_F(NetworksE2E, ListTextCountLineQuietAndTheBareGroup) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"networks", "list", "-o", "text"},
                                                                  {"networks", "-o", "text"}}) {
        auto result = quarn(args);
        ASSERT_EQ(result.exit_code, 0) << result.err;
        EXPECT_EQ(result.out, list_text);
        EXPECT_EQ(result.err, "\n3 networks\n");
    }
    auto quiet = quarn({"networks", "-o", "text", "--quiet"});
    EXPECT_EQ(quiet.out, list_text);
    // --quiet drops only the count line and leaves the table unchanged.
    EXPECT_EQ(quiet.err, "");
}

// Piped standard output gives JSON. The keys are sorted and renamed (vlanId becomes vlan_id), the
// id and management fields are dropped, and a missing default becomes false. Unlike the ports
// commands, the count line still goes to standard error here unless --quiet is given.
TEST_F(NetworksE2E, ListJsonIsABareArrayWithTheCountLineOnStandardError) {
    auto result = quarn({"networks", "list"});  // piped: JSON
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out,
              "[\n  {\n    \"default\": true,\n    \"enabled\": true,\n    \"name\": \"Default\",\n    "
              "\"vlan_id\": 1\n  },\n"
              "  {\n    \"default\": false,\n    \"enabled\": false,\n    \"name\": \"Gäste\",\n    "
              "\"vlan_id\": 20\n  },\n"
              "  {\n    \"default\": false,\n    \"enabled\": true,\n    \"name\": null,\n    \"vlan_id\": "
              "null\n  }\n]\n");
    EXPECT_EQ(result.err, "\n3 networks\n");
    EXPECT_EQ(quarn({"networks", "--json", "--quiet"}).err, "");
}

// With 200 networks the command sends one request, and with 201 it sends a second at offset 200.
// It never fetches a trailing empty page when the count is an exact multiple of the limit.
TEST_F(NetworksE2E, ListPagesOfTwoHundred) {
    for (const auto& [count, queries] : std::vector<std::pair<std::size_t, std::vector<std::string>>>{
             {200, {"offset=0&limit=200"}}, {201, {"offset=0&limit=200", "offset=200&limit=200"}}}) {
        // This replaces the SetUp fixture inside the loop, so each pass sees exactly `count`
        // networks.
        fixtures([count](sim::Fixtures& f) {
            f.networks = sim::Json::array();
            for (std::size_t i = 0; i < count; ++i)
                f.networks.push_back({{"name", "net" + std::to_string(i)}});
        });
        // Clearing the log before the run keeps requests from earlier passes out of `seen`.
        sim_.clear_requests();
        auto result = quarn({"networks", "--json"});
        ASSERT_EQ(result.exit_code, 0) << result.err;
        EXPECT_EQ(json::parse(result.out).size(), count);
        std::vector<std::string> seen;
        // Only the networks endpoint is compared, and any other paths the command reads are
        // ignored.
        for (const auto& request : sim_.requests())
            if (request.path.ends_with("/networks")) seen.push_back(request.query);
        EXPECT_EQ(seen, queries);
    }
}

// --quiet keeps standard error empty. The Terminal mode makes standard output a terminal, which
// turns on styling.
TEST_F(NetworksE2E, ListOnATerminalHasBoldHeaderNamesAndDimRule) {
    auto result = quarn({"networks", "--quiet"}, StdoutMode::Terminal);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_THAT(result.out,
                HasSubstr("\x1b[1mName                           VLAN     Enabled    Default\x1b[0m"));
    EXPECT_THAT(result.out, HasSubstr("\x1b[2m" + std::string(58, '-') + "\x1b[0m"));
    // Here the bold span wraps the name together with its padding, unlike the ports tables, which
    // leave the padding outside the colour.
    EXPECT_THAT(result.out, HasSubstr(" \x1b[1mGäste                        \x1b[0m 20       no         no"));
}

// The first configuration has no vlan and no lte_lan_enabled, so both print "-". The two DNS
// servers are joined with a comma, and booleans print as true.
TEST_F(NetworksE2E, ShowByIdOrNameInTextAndJson) {
    const std::string detail =
        "Default\n"
        "  ID                 c1\n"
        "  Purpose            corporate\n"
        "  VLAN               -\n"
        "  Subnet             10.0.0.1/24\n"
        "  DHCP               true\n"
        "  DNS                1.1.1.1, 9.9.9.9\n"
        "  mDNS               true\n"
        "  Cellular backup    -\n";
    // "DEFAULT" matches the name "Default", so name lookup ignores case.
    for (const char* identifier : {"c1", "DEFAULT", "default"}) {
        // "default" is the first configuration's name and the second's id: the first wins.
        auto result = quarn({"networks", "show", identifier, "-o", "text"});
        ASSERT_EQ(result.exit_code, 0) << result.err;
        EXPECT_EQ(result.out, detail) << identifier;
        EXPECT_EQ(result.err, "");
    }
    // The lowercase "later" finds the name "Later". The output is JSON because standard output is
    // piped.
    auto later = quarn({"networks", "show", "later"});
    ASSERT_EQ(later.exit_code, 0) << later.err;
    // lte_lan_enabled is renamed cellular_backup_enabled. Missing booleans become false, a missing
    // DNS list becomes an empty array, and a missing purpose or subnet becomes null.
    EXPECT_EQ(
        later.out,
        "{\n  \"cellular_backup_enabled\": true,\n  \"dhcp_enabled\": false,\n  \"dns_custom\": false,\n"
        "  \"dns_servers\": [],\n  \"enabled\": false,\n  \"id\": \"default\",\n  \"mdns_enabled\": false,\n"
        "  \"name\": \"Later\",\n  \"purpose\": null,\n  \"subnet\": null,\n  \"vlan_id\": 30\n}\n");
    EXPECT_EQ(later.out.find("not-shown"), std::string::npos);
}

// The exit codes map to error kinds: 4 is not_found, 5 is api_error and 3 is auth_error. In each
// case the JSON error object is on standard error and standard output stays empty.
TEST_F(NetworksE2E, ShowNotFoundAndFailedReads) {
    auto missing = quarn({"networks", "show", "Nowhere", "-o", "text"});
    EXPECT_EQ(missing.exit_code, 4);
    EXPECT_EQ(missing.out, "");
    const json error = error_object_of(missing.err);
    EXPECT_EQ(error["kind"], "not_found");
    EXPECT_EQ(error["message"], "Not found: Network not found: Nowhere");

    // Both faults are in place for both runs. `show` fails with api_error from the networkconf
    // 500, while the bare list is refused with auth_error through the sites 401.
    sim_.fault("GET", legacy("/rest/networkconf"), sim::Fault::status_with(500, "boom", "text/plain"));
    sim_.fault("GET", "/proxy/network/integration/v1/sites", sim::Fault::status_with(401, "{}"));
    auto failed = quarn({"networks", "show", "c1"});
    EXPECT_EQ(failed.exit_code, 5);
    EXPECT_EQ(error_object_of(failed.err)["kind"], "api_error");
    auto denied = quarn({"networks"});
    EXPECT_EQ(denied.exit_code, 3);
    EXPECT_EQ(denied.out, "");
    EXPECT_EQ(error_object_of(denied.err)["kind"], "auth_error");
}

// When standard output is a closed pipe, the failed write ends with exit 1 and general_error, for
// the text list and the JSON show alike.
TEST_F(NetworksE2E, ALostWriteToStandardOutputIsAGeneralError) {
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"networks", "-o", "text"}, {"networks", "show", "c1"}}) {
        auto result = quarn(args, StdoutMode::ClosedPipe);
        EXPECT_EQ(result.exit_code, 1) << args[1];
        EXPECT_EQ(error_object_of(result.err)["kind"], "general_error");
    }
}

}  // namespace
}  // namespace quarn::testing
