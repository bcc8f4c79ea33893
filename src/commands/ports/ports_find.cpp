/*
 * Runs `ports find`. It first turns the identifier into candidate MACs: a MAC is used directly,
 * and otherwise the client list is fetched and searched by IP address or name. It then loads every
 * device's ports and matches the candidates against the MAC each port last saw. It fails with
 * NotFound when nothing matches and with Conflict when more than one MAC does. The single match is
 * printed as JSON rows or as the port table with a Connected column.
 */
#include <string>
#include <vector>

#include "api/client/legacy_calls.hpp"
#include "api/client/stations.hpp"
#include "api/types/client_records.hpp"
#include "base/try.hpp"
#include "commands/ports/ports.hpp"
#include "commands/ports/ports_find_match.hpp"
#include "commands/ports/ports_table.hpp"
#include "commands/ports/ports_table_rows.hpp"
#include "output/print.hpp"

namespace quarn::commands {

PortsResult ports_find(std::string_view identifier, GroupRun& run) {
    // 1. Candidates: a MAC needs no client list.
    std::vector<api::LegacyClient> clients;
    std::vector<std::string> candidates;
    if (auto mac = parse_mac_query(identifier)) {
        candidates.push_back(std::move(*mac));
    } else {
        // The client list is fetched only here, so for a MAC query `clients` stays empty and the
        // conflict labels show "-" for the client name.
        QUARN_TRY(clients, list_stations(run.api));
        // The query was already rejected as a MAC above, so resolve_port_query goes on to the IP
        // and name searches.
        QUARN_TRY(candidates, resolve_port_query(identifier, clients));
    }

    // 2. Every port of every device.
    QUARN_TRY(const auto list, list_device_ports(run.api));

    // 3.-5. Exactly one candidate must have been seen on a port.
    const auto matches = port_matches(candidates, list);
    const std::string query(identifier);
    if (matches.empty())
        return std::unexpected(api_error::NotFound{"No switch port with '" + query + "' attached"});
    // Several MACs found on ports is an error, not a list. Example: "'tv' matches 2 devices on
    // switch ports: Den TV (…) on core port 3, Lounge TV (…) on edge port 7".
    if (matches.size() > 1) {
        std::string labels;
        for (const auto& label : port_match_labels(matches, list, clients)) {
            if (!labels.empty()) labels += ", ";
            labels += label;
        }
        return std::unexpected(api_error::Conflict{"'" + query + "' matches " +
                                                   std::to_string(matches.size()) +
                                                   " devices on switch ports: " + labels});
    }

    // 6. The one match.
    const auto& ports = matches.front().ports;
    if (is_json_mode(run.output)) {
        QUARN_TRY_VOID(print_port_find_rows(list, ports, run.fields));
        return {};
    }
    // `found` and `connected` are parallel, index by index. The table reads connected[i] for row
    // i, so both must be filled together and in the same order.
    std::vector<api::ListedPort> found;
    std::vector<bool> connected;
    for (const auto& attached : ports) {
        found.push_back(*attached.port);
        connected.push_back(attached.connected);
    }
    QUARN_TRY_VOID(print_port_find_table(list, found, found.size(), device_column_width(list, found),
                                         connected, run.output));
    return {};
}

}  // namespace quarn::commands
