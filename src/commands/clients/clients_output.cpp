/*
 * Turns clients into what the user sees: the clients table and JSON rows of `clients list`, and
 * the ranking table and rows of `clients top`. The list side reads a ClientList, where each client
 * row may link to a station for its IP. It prints either a bare array of full JSON rows or the
 * table, followed by a count on the status stream. The top side works on references to legacy
 * stations already ranked by the caller, with each total computed by total_traffic. client_rows
 * builds the list rows as JSON values, for comparison with the written form.
 */
#include "commands/clients/clients_output.hpp"

#include <algorithm>

#include "api/types/display.hpp"
#include "api/types/mac.hpp"
#include "commands/clients/clients_json.hpp"
#include "commands/clients/clients_merge.hpp"
#include "commands/shared/json_values.hpp"
#include "output/print.hpp"
#include "output/table.hpp"
#include "output/text.hpp"

namespace quarn::commands {

namespace {

std::string mac_cell(const std::optional<std::string>& mac) {
    return mac ? format_mac(*mac) : std::string("-");
}

std::string bytes_cell(std::optional<std::uint64_t> bytes) {
    return bytes ? format_bytes(*bytes) : std::string("-");
}

}  // namespace

std::vector<std::string> merged_client_names(std::span<const api::MergedClient> clients) {
    std::vector<std::string> names;
    names.reserve(clients.size());
    for (const auto& merged : clients)
        names.push_back(display_name(merged.client.name, merged.client.hostname, merged.client.mac_address));
    return names;
}

nlohmann::json client_rows(std::span<const api::MergedClient> clients,
                           const std::optional<FieldSelection>& fields) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& merged : clients) {
        nlohmann::json row = api::merged_client_json(merged);
        // select_fields is handed the optional selection for each row, after the full row is
        // built.
        select_fields(row, fields);
        rows.push_back(std::move(row));
    }
    return rows;
}

void write_clients_table(TableWriter& table, const api::ClientList& list, std::size_t first,
                         std::size_t count, bool colour) {
    // m starts at 4, the width of "Name", and grows only to the widest name in first..first+count.
    // Widest names of 3 and 7 give m 7, a Name header of 9 and a rule of 53.
    std::size_t m = 4;
    for (std::size_t i = first; i < first + count; ++i) m = std::max(m, cell_width(list.clients.name(i)));
    table.header({{"Name", m + 2}, {"MAC", 19}, {"IP", 15}, {"Type"}}, colour);
    table.rule(m + 46, colour);
    // A single string is reused for every row's MAC text.
    std::string mac_text;
    for (std::size_t i = first; i < first + count; ++i) {
        const api::ListedClient& client = list.clients[i];
        const api::ListedStation* station = list.station(i);
        const auto mac = list.clients.text(client.mac);
        mac_text = mac ? format_mac(*mac) : std::string("-");
        // A client with no paired station shows "-" for its IP.
        const auto ip = station ? list.stations.text(station->ip) : std::nullopt;
        table.row({{list.clients.name(i), m + 1, Style::Bold},
                   {mac_text, 19, Style::Dim},
                   {ip.value_or("-"), 15},
                   {list.clients.text(client.client_type).value_or("-")}},
                  colour, " ");
    }
}

std::string clients_table(std::span<const api::MergedClient> clients, bool colour) {
    const api::ClientList list = api::to_client_list(clients);
    return table_text([&](TableWriter& table) { write_clients_table(table, list, 0, list.size(), colour); });
}

WriteResult print_clients(const api::ClientList& list, std::size_t first, std::size_t count,
                          const OutputContext& context) {
    WriteResult written =
        is_json_mode(context)
            ? print_json_document([&](JsonWriter& json) { write_client_rows(json, list, first, count); })
            : print_table([&](TableWriter& table) {
                  write_clients_table(table, list, first, count, stdout_is_terminal());
              });
    // A failed write returns before the status line, so the count appears only after the output
    // succeeded.
    if (!written) return written;
    print_status(context, "\n" + std::to_string(count) + " clients");
    return {};
}

WriteResult print_clients(std::span<const api::MergedClient> clients, const OutputContext& context) {
    const api::ClientList list = api::to_client_list(clients);
    return print_clients(list, 0, list.size(), context);
}

void write_top_client_rows(JsonWriter& json, const StationRefs& stations) {
    // The keys are listed alphabetically, and the field indices below follow that order; with no
    // mask, every key is written.
    static const JsonKeys keys{"ip", "mac", "name", "rx_bytes", "total_bytes", "tx_bytes"};
    json.begin_array();
    for (const api::LegacyClient& station : stations) {
        JsonObject row(json, keys);
        row.field(0, station.ip);
        // The MAC is normalised and then formatted, or null when the station has none.
        row.field(1, station.mac ? std::optional(format_mac(normalize_mac(*station.mac))) : std::nullopt);
        row.field(2, api::client_display_name(station));
        row.field(3, station.rx_bytes);
        // total_bytes is null unless both counters are known.
        row.field(4, total_traffic(station));
        row.field(5, station.tx_bytes);
    }
    json.end_array();
}

nlohmann::json top_client_rows(const StationRefs& stations) {
    return written_value([&](JsonWriter& json) { write_top_client_rows(json, stations); });
}

std::vector<std::string> top_client_names(const StationRefs& stations) {
    std::vector<std::string> names;
    names.reserve(stations.size());
    for (const api::LegacyClient& station : stations) names.push_back(api::client_display_name(station));
    return names;
}

std::string top_clients_table(const StationRefs& stations, bool colour) {
    const std::vector<std::string> names = top_client_names(stations);
    // column_width gives the widest name, with 4 as the floor, as in the list table.
    const std::size_t m = column_width(std::span<const std::string>(names), 4);
    TextLines lines;
    lines.add(format_header({{"Name", m + 2},
                             {"MAC", 19},
                             {"IP", 15},
                             {"TX", 10, Style::Plain, Align::Right},
                             {"RX", 10, Style::Plain, Align::Right},
                             {"Total", 10, Style::Plain, Align::Right}},
                            colour));
    // m + 66 is the sum of the header widths: m + 2 + 19 + 15 + 10 + 10 + 10.
    lines.add(format_rule(m + 66, colour));
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const api::LegacyClient& station = stations[i];
        lines.add(format_cells({{names[i], m + 1, Style::Bold},
                                {mac_cell(station.mac), 19, Style::Dim},
                                {station.ip.value_or("-"), 15},
                                {bytes_cell(station.tx_bytes), 10, Style::Plain, Align::Right},
                                {bytes_cell(station.rx_bytes), 10, Style::Plain, Align::Right},
                                {bytes_cell(total_traffic(station)), 10, Style::Plain, Align::Right}},
                               colour, " "));
    }
    return lines.text();
}

}  // namespace quarn::commands
