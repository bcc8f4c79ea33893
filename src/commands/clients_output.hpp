// What the user sees of clients: the clients table and its JSON rows (`clients list`, also
// each `--watch` cycle), and the ranking table and rows of `clients top`.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "api/types/client_records.hpp"
#include "api/types/merged_client.hpp"
#include "output/fields.hpp"
#include "output/output_context.hpp"
#include "output/streams.hpp"

namespace quarn::commands {

// The display name of each client, in order: name, else hostname, else "-", without the
// default-name MAC suffix (the same text as the JSON `name`).
std::vector<std::string> merged_client_names(std::span<const api::MergedClient> clients);

// One merged_client_json row per client, reduced to the selected keys when a selection is given.
nlohmann::json client_rows(std::span<const api::MergedClient> clients, const std::optional<FieldSelection>& fields);

// The clients table (Name, MAC, IP, Type) as text lines, without a final line feed.
std::string clients_table(std::span<const api::MergedClient> clients, bool colour);

// JSON mode: a bare array of full rows; text mode: the table. Then "\n{count} clients" on
// standard error unless quiet.
[[nodiscard]] WriteResult print_clients(std::span<const api::MergedClient> clients, std::size_t count,
                                        const OutputContext& context);

// `clients top`: the rows (name, mac, ip, tx_bytes, rx_bytes, total_bytes) and display names of
// the chosen stations, in rank order.
using StationRefs = std::vector<std::reference_wrapper<const api::LegacyClient>>;
nlohmann::json top_client_rows(const StationRefs& stations);
std::vector<std::string> top_client_names(const StationRefs& stations);

// The ranking table (Name, MAC, IP, TX, RX, Total), without a final line feed.
std::string top_clients_table(const StationRefs& stations, bool colour);

}  // namespace quarn::commands
