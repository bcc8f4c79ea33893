/*
 * Formats networks for output. List rows and the detail object are streamed through a JsonWriter
 * using fixed, alphabetically ordered key lists, and their value forms are obtained by running the
 * same writers. The detail text view reads the detail value back key by key. find_network selects
 * one legacy configuration by id or by name, ignoring ASCII case.
 */
#include "commands/networks/networks_output.hpp"

#include "commands/shared/ascii_case.hpp"
#include "commands/shared/cell_text.hpp"
#include "commands/shared/detail_view.hpp"
#include "commands/shared/json_values.hpp"
#include "output/table.hpp"
#include "output/text.hpp"

namespace quarn::commands {

namespace {

// This is wide enough for the longest label, "Cellular backup" at 15 characters.
constexpr std::size_t label_width = 18;

std::string value_line(std::string_view label, std::string_view value) {
    return plain_detail_line(label, label_width, value);
}

// Anything that is not a string, such as null, shows as "-".
std::string text_or_dash(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : "-";
}

}  // namespace

// The indices used in write_network_rows follow this order.
const JsonKeys& network_row_keys() {
    static const JsonKeys keys{"default", "enabled", "name", "vlan_id"};
    return keys;
}

// The network's is_default is emitted under the key "default". Absent values are written as null.
void write_network_rows(JsonWriter& json, std::span<const api::Network> networks) {
    json.begin_array();
    for (const auto& network : networks) {
        JsonObject row(json, network_row_keys());
        row.field(0, network.is_default);
        row.field(1, network.enabled);
        row.field(2, network.name);
        row.field(3, network.vlan_id);
    }
    json.end_array();
}

// The value comes from the same writer code as the streamed document, so the two forms cannot
// drift apart.
nlohmann::json network_rows(std::span<const api::Network> networks) {
    return written_value([&](JsonWriter& json) { write_network_rows(json, networks); });
}

// The rule is 58 columns: 30+8+10 for the first three columns, plus ten for Default.
std::string networks_table_text(std::span<const api::Network> networks, bool colour) {
    TextLines lines;
    lines.add(format_header({{"Name", 30}, {"VLAN", 8}, {"Enabled", 10}, {"Default", 0}}, colour));
    lines.add(format_rule(58, colour));
    for (const auto& network : networks) {
        // An absent name or VLAN shows "-". The name cell is one column narrower than its
        // 30-column header.
        lines.add(format_cells({{network.name.value_or("-"), 29, Style::Bold},
                                {network.vlan_id ? std::to_string(*network.vlan_id) : "-", 8},
                                {yes_no(network.enabled), 10},
                                {yes_no(network.is_default), 0}},
                               colour, " "));
    }
    return lines.text();
}

// The id is compared exactly, while the name is compared ignoring ASCII case, so "lan" matches a
// network named "LAN". The first match in the list order wins and is moved out of the by-value
// vector.
std::optional<api::LegacyNetwork> find_network(std::vector<api::LegacyNetwork> networks,
                                               std::string_view identifier) {
    for (auto& network : networks) {
        if (network.id == identifier || (network.name && equals_ascii_nocase(*network.name, identifier))) {
            return std::move(network);
        }
    }
    return std::nullopt;
}

// The output keys rename the legacy fields: lte_lan_enabled becomes cellular_backup_enabled,
// dhcpd_enabled becomes dhcp_enabled, dhcpd_dns_enabled becomes dns_custom, ip_subnet becomes
// subnet and vlan becomes vlan_id. Each field index must match its key's position in the sorted
// list above.
void write_network_detail(JsonWriter& json, const api::LegacyNetwork& network) {
    static const JsonKeys keys{"cellular_backup_enabled",
                               "dhcp_enabled",
                               "dns_custom",
                               "dns_servers",
                               "enabled",
                               "id",
                               "mdns_enabled",
                               "name",
                               "purpose",
                               "subnet",
                               "vlan_id"};
    JsonObject object(json, keys);
    object.field(0, network.lte_lan_enabled);
    object.field(1, network.dhcpd_enabled);
    object.field(2, network.dhcpd_dns_enabled);
    // Only servers that are present and non-empty are written, in order 1 then 2. With neither
    // set, the array is [].
    if (JsonWriter* dns = object.member(3)) {
        dns->begin_array();
        for (const auto* server : {&network.dhcpd_dns_1, &network.dhcpd_dns_2}) {
            if (*server && !(*server)->empty()) dns->string(**server);
        }
        dns->end_array();
    }
    object.field(4, network.enabled);
    object.field(5, network.id);
    object.field(6, network.mdns_enabled);
    object.field(7, network.name);
    object.field(8, network.purpose);
    object.field(9, network.ip_subnet);
    object.field(10, network.vlan);
}

nlohmann::json network_detail_json(const api::LegacyNetwork& network) {
    return written_value([&](JsonWriter& json) { write_network_detail(json, network); });
}

// This needs a detail written by write_network_detail with id, dhcp_enabled and mdns_enabled set,
// because get<std::string> and get<bool> throw nlohmann's type_error for any other type.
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
    lines.add(value_line("ID", detail["id"].get<std::string>()));
    lines.add(value_line("Purpose", text_or_dash(detail["purpose"])));
    // A numeric VLAN is printed as unsigned; null or any other type shows "-".
    lines.add(value_line("VLAN", vlan.is_number() ? std::to_string(vlan.get<std::uint64_t>()) : "-"));
    lines.add(value_line("Subnet", text_or_dash(detail["subnet"])));
    lines.add(value_line("DHCP", true_false(detail["dhcp_enabled"].get<bool>())));
    lines.add(value_line("DNS", dns));
    lines.add(value_line("mDNS", true_false(detail["mdns_enabled"].get<bool>())));
    // Cellular backup may be null and then shows "-", unlike DHCP and mDNS, which are read
    // directly as booleans.
    lines.add(value_line("Cellular backup", cellular.is_boolean() ? true_false(cellular.get<bool>()) : "-"));
    return lines.text();
}

}  // namespace quarn::commands
