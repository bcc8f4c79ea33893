/*
 * Builds what the networks commands print: JSON rows and a text table for integration networks, a
 * lookup of one legacy network configuration by id or name, and that configuration's detail as a
 * JSON object and as text. The text view reads the object that network_detail_json builds, so both
 * must agree on key names and types. It expects "id" to be a string, "dhcp_enabled" and
 * "mdns_enabled" to be booleans, and "dns_servers" to be an array of strings; the other keys may
 * be null. Only the network's name, used as the detail title, passes through sanitize_text here.
 */
#include "commands/networks_output.hpp"

#include "commands/ascii_case.hpp"
#include "commands/cell_text.hpp"
#include "commands/detail_view.hpp"
#include "commands/json_values.hpp"
#include "output/table.hpp"
#include "output/text.hpp"

namespace quarn::commands {

namespace {

// Every detail label is padded to this width; the longest label, "Cellular backup", has 15
// characters and fits.
constexpr std::size_t label_width = 18;

std::string value_line(std::string_view label, std::string_view value) {
    return plain_detail_line(label, label_width, value);
}

// Anything that is not a JSON string, null included, is shown as "-".
std::string text_or_dash(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : "-"; }

}  // namespace

// An empty span gives []. A nlohmann object keeps its keys sorted, so each row prints as default,
// enabled, name, vlan_id whatever order they are set in. name and vlan_id go through or_null; the
// two flags are written as they are.
nlohmann::json network_rows(std::span<const api::Network> networks) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& network : networks) {
        nlohmann::json row = nlohmann::json::object();
        row["default"] = network.is_default;
        row["enabled"] = network.enabled;
        row["name"] = or_null(network.name);
        row["vlan_id"] = or_null(network.vlan_id);
        rows.push_back(std::move(row));
    }
    return rows;
}

// The name cell is 29 wide where the header column is 30, and the cells are joined by one space. A
// missing name or VLAN shows "-". Colour only turns on the header styling and the bold name.
std::string networks_table_text(std::span<const api::Network> networks, bool colour) {
    TextLines lines;
    lines.add(format_header({{"Name", 30}, {"VLAN", 8}, {"Enabled", 10}, {"Default", 0}}, colour));
    lines.add(format_rule(58, colour));
    for (const auto& network : networks) {
        lines.add(format_cells({{network.name.value_or("-"), 29, Style::Bold},
                                {network.vlan_id ? std::to_string(*network.vlan_id) : "-", 8},
                                {yes_no(network.enabled), 10},
                                {yes_no(network.is_default), 0}},
                               colour, " "));
    }
    return lines.text();
}

// The vector is taken by value so the match can be moved out. Matching goes in list order and the
// first hit wins, so a duplicate name returns the earlier configuration. The id must match
// exactly; the name is compared only when present. An empty result is std::nullopt.
std::optional<api::LegacyNetwork> find_network(std::vector<api::LegacyNetwork> networks, std::string_view identifier) {
    for (auto& network : networks) {
        if (network.id == identifier || (network.name && equals_ascii_nocase(*network.name, identifier))) {
            return std::move(network);
        }
    }
    return std::nullopt;
}

nlohmann::json network_detail_json(const api::LegacyNetwork& network) {
    // Only the two DHCP DNS slots are read, in order, and absent or empty ones are skipped. For
    // example, slot 1 empty and slot 2 set gives a one-element array holding slot 2.
    nlohmann::json dns = nlohmann::json::array();
    for (const auto* server : {&network.dhcpd_dns_1, &network.dhcpd_dns_2}) {
        if (*server && !(*server)->empty()) dns.push_back(**server);
    }
    nlohmann::json object = nlohmann::json::object();
    object["cellular_backup_enabled"] = or_null(network.lte_lan_enabled);
    object["dhcp_enabled"] = network.dhcpd_enabled;
    object["dns_custom"] = network.dhcpd_dns_enabled;
    object["dns_servers"] = std::move(dns);
    object["enabled"] = network.enabled;
    object["id"] = network.id;
    object["mdns_enabled"] = network.mdns_enabled;
    object["name"] = or_null(network.name);
    object["purpose"] = or_null(network.purpose);
    object["subnet"] = or_null(network.ip_subnet);
    object["vlan_id"] = or_null(network.vlan);
    return object;
}

// The servers are joined with ", ", so ["a", "b"] prints "a, b", and an empty array leaves the DNS
// value blank.
std::string network_detail_text(const nlohmann::json& detail, bool colour) {
    const std::string title = sanitize_text(text_or_dash(detail["name"]));
    std::string dns;
    for (const auto& server : detail["dns_servers"]) {
        if (!dns.empty()) dns += ", ";
        dns += server.get<std::string>();
    }
    const nlohmann::json& vlan = detail["vlan_id"];
    const nlohmann::json& cellular = detail["cellular_backup_enabled"];

    TextLines lines;
    lines.add(colour ? styled_bold(title) : title);
    // nlohmann's get throws type_error when id is not a string, which cannot happen for an object
    // built by network_detail_json.
    lines.add(value_line("ID", detail["id"].get<std::string>()));
    lines.add(value_line("Purpose", text_or_dash(detail["purpose"])));
    // A numeric VLAN is printed through uint64; null prints "-".
    lines.add(value_line("VLAN", vlan.is_number() ? std::to_string(vlan.get<std::uint64_t>()) : "-"));
    lines.add(value_line("Subnet", text_or_dash(detail["subnet"])));
    lines.add(value_line("DHCP", true_false(detail["dhcp_enabled"].get<bool>())));
    lines.add(value_line("DNS", dns));
    lines.add(value_line("mDNS", true_false(detail["mdns_enabled"].get<bool>())));
    // Cellular backup is a tri-state: true, false, or "-" when the value is null.
    lines.add(value_line("Cellular backup", cellular.is_boolean() ? true_false(cellular.get<bool>()) : "-"));
    return lines.text();
}

}  // namespace quarn::commands
