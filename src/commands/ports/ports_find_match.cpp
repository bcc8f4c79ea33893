/*
 * Turns a `ports find` query into candidate MACs and finds the ports where each MAC was last seen.
 * A query that parses as twelve hex digits is a MAC. Otherwise the first client with exactly that
 * IP address is used, or else every client whose name or host name contains the query.
 * port_matches removes duplicate candidates and keeps only MACs seen on some port, with connected
 * ports first. The results point into the searched PortList, which must outlive them. The label
 * and JSON helpers render the outcome.
 */
#include "commands/ports/ports_find_match.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "api/types/mac.hpp"
#include "output/print.hpp"
#include "platform/unicode.hpp"

namespace quarn::commands {
namespace {

bool is_hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// An absent text never matches, so a client with neither name nor host name is never found by
// name.
bool contains_lowered(const std::optional<std::string>& text, std::string_view lowered_query) {
    return text && platform::to_lower(*text).find(lowered_query) != std::string::npos;
}

}  // namespace

std::optional<std::string> parse_mac_query(std::string_view query) {
    std::string mac = normalize_mac(query);
    // The check runs on normalize_mac's output, so any separators it drops do not count toward the
    // twelve digits.
    if (mac.size() != 12 || !std::all_of(mac.begin(), mac.end(), is_hex_digit)) return std::nullopt;
    return mac;
}

std::vector<std::string> client_macs(std::span<const api::LegacyClient* const> clients) {
    std::vector<std::string> macs;
    for (const auto* client : clients) {
        if (client->mac) macs.push_back(normalize_mac(*client->mac));
    }
    return macs;
}

bool name_matches(std::string_view lowered_query, const api::LegacyClient& client) {
    return contains_lowered(client.name, lowered_query) || contains_lowered(client.hostname, lowered_query);
}

std::expected<std::vector<std::string>, ApiError> resolve_port_query(
    std::string_view query, std::span<const api::LegacyClient> clients) {
    if (auto mac = parse_mac_query(query)) return std::vector<std::string>{std::move(*mac)};

    // The IP address must equal the query exactly; a partial address falls through to the name
    // search.
    const auto by_ip = std::find_if(clients.begin(), clients.end(),
                                    [&](const api::LegacyClient& c) { return c.ip && *c.ip == query; });
    // Only the first client with that address is tried; without a MAC the name search follows.
    if (by_ip != clients.end() && by_ip->mac) return std::vector<std::string>{normalize_mac(*by_ip->mac)};

    const std::string lowered = platform::to_lower(query);
    std::vector<const api::LegacyClient*> kept;
    for (const auto& client : clients) {
        if (name_matches(lowered, client)) kept.push_back(&client);
    }
    if (kept.empty())
        return std::unexpected(api_error::NotFound{"No client matching '" + std::string(query) + "'"});
    // Clients that match by name but have no MAC are dropped here. NotFound is returned only when
    // every matching client lacks one.
    auto macs = client_macs(kept);
    if (macs.empty())
        return std::unexpected(api_error::NotFound{"Client '" + std::string(query) + "' has no MAC"});
    return macs;
}

std::vector<AttachedPort> attached_port_rows(const api::PortList& list, std::string_view normalized_mac) {
    std::vector<AttachedPort> attached;
    for (const auto& port : list.ports()) {
        const auto last_mac = list.text(port.last_mac);
        // Both sides are normalised MACs, so differences in case or separators in the controller's
        // text do not prevent a match.
        if (last_mac && normalize_mac(*last_mac) == normalized_mac)
            attached.push_back({&port, port.last_connected()});
    }
    return attached;
}

std::vector<AttachedPort> ports_of_mac(const api::PortList& list, std::string_view normalized_mac) {
    auto attached = attached_port_rows(list, normalized_mac);
    // stable_partition keeps list order inside each group. For example, ports [a off, b on, c off]
    // become [b, a, c].
    std::stable_partition(attached.begin(), attached.end(),
                          [](const AttachedPort& p) { return p.connected; });
    return attached;
}

std::vector<PortMatch> port_matches(std::span<const std::string> candidates, const api::PortList& list) {
    std::vector<PortMatch> matches;
    // The views point into `candidates`, which outlives the loop, so no copies are needed for the
    // duplicate check.
    std::vector<std::string_view> seen;
    for (const auto& mac : candidates) {
        if (std::find(seen.begin(), seen.end(), mac) != seen.end()) continue;
        seen.push_back(mac);
        auto ports = ports_of_mac(list, mac);
        if (!ports.empty()) matches.push_back(PortMatch{mac, std::move(ports)});
    }
    return matches;
}

std::string port_match_label(const PortMatch& match, const api::PortList& list,
                             std::span<const api::LegacyClient> clients) {
    std::string client_label = "-";
    // The first client with this MAC supplies the label: its name, else its host name, else "-".
    const auto client = std::find_if(clients.begin(), clients.end(), [&](const api::LegacyClient& c) {
        return c.mac && normalize_mac(*c.mac) == match.mac;
    });
    if (client != clients.end()) {
        if (client->name) {
            client_label = *client->name;
        } else if (client->hostname) {
            client_label = *client->hostname;
        }
    }
    // The first port is the connected one when there is one, because ports_of_mac put connected
    // ports first.
    const AttachedPort& first = match.ports.front();
    const auto idx = first.port->port_idx();
    return client_label + " (" + format_mac(match.mac) + ") on " +
           std::string(list.device_name(*first.port)) + " port " +
           (idx ? std::to_string(*idx) : std::string("-"));
}

std::vector<std::string> port_match_labels(std::span<const PortMatch> matches, const api::PortList& list,
                                           std::span<const api::LegacyClient> clients) {
    std::vector<std::string> labels;
    for (const auto& match : matches) labels.push_back(port_match_label(match, list, clients));
    return labels;
}

const JsonKeys& port_find_keys() {
    // "connected" is key 0. write_port_members writes from index 1, so the remaining keys must
    // follow the port row's keys in the same order.
    static const JsonKeys keys{"connected", "device_mac", "device_name", "full_duplex", "media",
                               "name",      "poe_enable", "poe_power",   "port_idx",    "port_poe",
                               "rx_bytes",  "speed",      "tx_bytes",    "up"};
    return keys;
}

void write_port_find_rows(JsonWriter& json, const api::PortList& list, std::span<const AttachedPort> ports,
                          KeyMask mask) {
    json.begin_array();
    for (const auto& attached : ports) {
        // The mask is applied per object, so a field selection removes the same keys from every
        // row.
        JsonObject object(json, port_find_keys(), mask);
        object.field(0, attached.connected);
        write_port_members(object, list, *attached.port, 1);
    }
    json.end_array();
}

WriteResult print_port_find_rows(const api::PortList& list, std::span<const AttachedPort> ports,
                                 const std::optional<FieldSelection>& selection) {
    const KeyMask mask = selected_keys(port_find_keys(), selection);
    return print_json_document([&](JsonWriter& json) { write_port_find_rows(json, list, ports, mask); });
}

nlohmann::json port_find_rows(const api::PortList& list, std::span<const AttachedPort> ports,
                              const std::optional<FieldSelection>& selection) {
    const KeyMask mask = selected_keys(port_find_keys(), selection);
    // The rows are rendered to pretty text and parsed back, so the value matches what
    // print_port_find_rows would print.
    return json_value_of(
        pretty_json_text([&](JsonWriter& json) { write_port_find_rows(json, list, ports, mask); }));
}

}  // namespace quarn::commands
