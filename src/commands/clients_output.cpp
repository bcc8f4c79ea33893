/*
 * Turns merged clients and legacy stations into what the user sees. `clients list` gets a table
 * with Name, MAC, IP and Type, or JSON rows, and `clients top` gets a ranking table or its JSON
 * rows. Each table first works out the width of its name column from the display names, then
 * builds the header, a rule and one line of cells per entry. print_clients writes the data to
 * standard output and, only after that write succeeds, sends a count line through print_status.
 */
#include "commands/clients_output.hpp"

#include "api/types/display.hpp"
#include "api/types/mac.hpp"
#include "commands/clients_json.hpp"
#include "commands/clients_merge.hpp"
#include "output/print.hpp"
#include "output/table.hpp"
#include "output/text.hpp"

namespace quarn::commands {

namespace {

template <class T>
nlohmann::json or_null(const std::optional<T>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

// The table prints the MAC exactly as given to format_mac, without calling normalize_mac first as
// the JSON rows of `clients top` do.
std::string mac_cell(const std::optional<std::string>& mac) {
    return mac ? format_mac(*mac) : std::string("-");
}

std::string bytes_cell(std::optional<std::uint64_t> bytes) { return bytes ? format_bytes(*bytes) : std::string("-"); }

}  // namespace

std::vector<std::string> merged_client_names(std::span<const api::MergedClient> clients) {
    std::vector<std::string> names;
    names.reserve(clients.size());
    for (const auto& merged : clients)
        names.push_back(display_name(merged.client.name, merged.client.hostname, merged.client.mac_address));
    return names;
}

// Each row is the full merged_client_json object, cut down in place by select_fields when a
// selection is given.
nlohmann::json client_rows(std::span<const api::MergedClient> clients, const std::optional<FieldSelection>& fields) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& merged : clients) {
        nlohmann::json row = api::merged_client_json(merged);
        select_fields(row, fields);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string clients_table(std::span<const api::MergedClient> clients, bool colour) {
    const std::vector<std::string> names = merged_client_names(clients);
    const std::size_t m = column_width(std::span<const std::string>(names), 4);
    TextLines lines;
    lines.add(format_header({{"Name", m + 2}, {"MAC", 19}, {"IP", 15}, {"Type"}}, colour));
    lines.add(format_rule(m + 46, colour));
    for (std::size_t i = 0; i < clients.size(); ++i) {
        const auto& merged = clients[i];
        // The IP comes only from a paired legacy station, so a client with no paired station shows
        // "-".
        const std::optional<std::string> ip = merged.legacy ? merged.legacy->ip : std::nullopt;
        lines.add(format_cells({{names[i], m + 1, Style::Bold},
                                {mac_cell(merged.client.mac_address), 19, Style::Dim},
                                {ip.value_or("-"), 15},
                                {merged.client.client_type.value_or("-")}},
                               colour, " "));
    }
    return lines.text();
}

WriteResult print_clients(std::span<const api::MergedClient> clients, std::size_t count,
                          const OutputContext& context) {
    // JSON mode always prints full rows, because the selection passed here is nullopt. Colour in
    // the table follows whether standard output is a terminal, not the output context.
    std::string text = is_json_mode(context) ? client_rows_json(clients, std::nullopt)
                                             : clients_table(clients, stdout_is_terminal());
    text += '\n';
    WriteResult written = write_stdout(text);
    // When the data write fails, its error is returned and no count line is printed.
    if (!written) return written;
    // The count is supplied by the caller rather than taken from the span; both callers shown pass
    // the span's size.
    print_status(context, "\n" + std::to_string(count) + " clients");
    return {};
}

// The references point into the caller's station vector, so that vector must outlive the call.
// total_bytes is null whenever total_traffic gives no value.
nlohmann::json top_client_rows(const StationRefs& stations) {
    nlohmann::json rows = nlohmann::json::array();
    for (const api::LegacyClient& station : stations) {
        rows.push_back({
            {"name", api::client_display_name(station)},
            {"mac", station.mac ? nlohmann::json(format_mac(normalize_mac(*station.mac))) : nlohmann::json(nullptr)},
            {"ip", or_null(station.ip)},
            {"tx_bytes", or_null(station.tx_bytes)},
            {"rx_bytes", or_null(station.rx_bytes)},
            {"total_bytes", or_null(total_traffic(station))},
        });
    }
    return rows;
}

std::vector<std::string> top_client_names(const StationRefs& stations) {
    std::vector<std::string> names;
    names.reserve(stations.size());
    for (const api::LegacyClient& station : stations) names.push_back(api::client_display_name(station));
    return names;
}

std::string top_clients_table(const StationRefs& stations, bool colour) {
    const std::vector<std::string> names = top_client_names(stations);
    const std::size_t m = column_width(std::span<const std::string>(names), 4);
    TextLines lines;
    lines.add(format_header({{"Name", m + 2},
                             {"MAC", 19},
                             {"IP", 15},
                             {"TX", 10, Style::Plain, Align::Right},
                             {"RX", 10, Style::Plain, Align::Right},
                             {"Total", 10, Style::Plain, Align::Right}},
                            colour));
    lines.add(format_rule(m + 66, colour));
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const api::LegacyClient& station = stations[i];
        // The three byte columns are right-aligned and 10 characters wide. A missing counter shows
        // "-", and Total shows "-" whenever total_traffic has no value.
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
