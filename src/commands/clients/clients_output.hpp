// What the user sees of clients: the clients table and its JSON rows (`clients list`, also
// each `--watch` cycle), and the ranking table and rows of `clients top`.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "api/types/client_list.hpp"
#include "api/types/client_records.hpp"
#include "api/types/merged_client.hpp"
#include "output/fields.hpp"
#include "output/json_writer.hpp"
#include "output/output_context.hpp"
#include "output/streams.hpp"
#include "output/table.hpp"

namespace quarn::commands {

// The display name of each client, in order: name, else hostname, else "-", without the
// default-name MAC suffix (the same text as the JSON `name`).
std::vector<std::string> merged_client_names(std::span<const api::MergedClient> clients);

// One merged_client_json row per client, reduced to the selected keys when a selection is given:
// the value the written rows (clients_json.hpp) are checked against; nothing prints it.
nlohmann::json client_rows(std::span<const api::MergedClient> clients,
                           const std::optional<FieldSelection>& fields);

// The clients table (Name, MAC, IP, Type) of the rows first..first+count, line by line.
void write_clients_table(TableWriter& table, const api::ClientList& list, std::size_t first,
                         std::size_t count, bool colour);
// The whole table of these clients as text, without a final line feed.
std::string clients_table(std::span<const api::MergedClient> clients, bool colour);

// JSON mode: a bare array of full rows; text mode: the table. Then "\n{count} clients" on
// standard error unless quiet.
[[nodiscard]] WriteResult print_clients(const api::ClientList& list, std::size_t first, std::size_t count,
                                        const OutputContext& context);
[[nodiscard]] WriteResult print_clients(std::span<const api::MergedClient> clients,
                                        const OutputContext& context);

// `clients top`: the rows (ip, mac, name, rx_bytes, total_bytes, tx_bytes) and display names of
// the chosen stations, in rank order; mac formatted, total_bytes null unless both counts are known.
using StationRefs = std::vector<std::reference_wrapper<const api::LegacyClient>>;
void write_top_client_rows(JsonWriter& json, const StationRefs& stations);
// The same rows as a value (the writer's text read back).
nlohmann::json top_client_rows(const StationRefs& stations);
std::vector<std::string> top_client_names(const StationRefs& stations);

// The ranking table (Name, MAC, IP, TX, RX, Total), without a final line feed.
std::string top_clients_table(const StationRefs& stations, bool colour);

}  // namespace quarn::commands
