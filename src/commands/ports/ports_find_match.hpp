// `ports find`: turning a query (a MAC, a client's IP address or part of its name) into
// candidate MACs, finding the ports where each was last seen, and the texts and JSON rows of
// the outcome.
#pragma once

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "api/client/api_error.hpp"
#include "api/types/client_records.hpp"
#include "commands/ports/ports_table_rows.hpp"
#include "output/fields.hpp"
#include "output/json_writer.hpp"
#include "output/streams.hpp"

namespace quarn::commands {

// One port where a MAC was last seen; `connected` only when the controller says so.
struct AttachedPort {
    const api::ListedPort* port;  // into the PortList searched
    bool connected = false;
};

// A candidate MAC (normalised) with its ports, connected ones first; never empty.
struct PortMatch {
    std::string mac;
    std::vector<AttachedPort> ports;
};

// normalize_mac of the query when exactly twelve hexadecimal digits remain; otherwise nothing.
std::optional<std::string> parse_mac_query(std::string_view query);

// The normalised MAC of each client that has one, in order.
std::vector<std::string> client_macs(std::span<const api::LegacyClient* const> clients);

// The client's lower-cased name contains the lower-cased query; or, failing that, its host name.
bool name_matches(std::string_view lowered_query, const api::LegacyClient& client);

// The candidate MACs of a query: the MAC itself; else the first client with exactly that IP
// (when it has a MAC); else the clients whose name or host name contains the query. NotFound
// "No client matching '{}'" or "Client '{}' has no MAC" (the query as typed).
std::expected<std::vector<std::string>, ApiError> resolve_port_query(
    std::string_view query, std::span<const api::LegacyClient> clients);

// The ports of the list that last saw the MAC, in list order.
std::vector<AttachedPort> attached_port_rows(const api::PortList& list, std::string_view normalized_mac);
// The same, connected ones first (stable).
std::vector<AttachedPort> ports_of_mac(const api::PortList& list, std::string_view normalized_mac);

// Every candidate that was seen on a port, in candidate order. A candidate given twice (two
// clients may share a MAC) counts once, so one client never looks like two.
std::vector<PortMatch> port_matches(std::span<const std::string> candidates, const api::PortList& list);

// "{client} ({mac}) on {device} port {n}" for one match, from its first port.
std::string port_match_label(const PortMatch& match, const api::PortList& list,
                             std::span<const api::LegacyClient> clients);
std::vector<std::string> port_match_labels(std::span<const PortMatch> matches, const api::PortList& list,
                                           std::span<const api::LegacyClient> clients);

// The keys of a `ports find` row: connected, then the port row's keys.
const JsonKeys& port_find_keys();

// One port row plus `connected` per port, with the keys of the mask.
void write_port_find_rows(JsonWriter& json, const api::PortList& list, std::span<const AttachedPort> ports,
                          KeyMask mask = {});

// The rows as pretty JSON and a line feed on standard output, reduced to the selection when given.
[[nodiscard]] WriteResult print_port_find_rows(const api::PortList& list, std::span<const AttachedPort> ports,
                                               const std::optional<FieldSelection>& selection);

// The same rows as a value (the writer's text read back).
nlohmann::json port_find_rows(const api::PortList& list, std::span<const AttachedPort> ports,
                              const std::optional<FieldSelection>& selection);

}  // namespace quarn::commands
