// The JSON rows of merged clients, written by the JSON writer straight from the records (no
// value per row): the same keys, order and text as client_rows (the value form the tests hold
// them against).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "api/types/client_list.hpp"
#include "api/types/merged_client.hpp"
#include "output/fields.hpp"
#include "output/json_writer.hpp"

namespace quarn::commands {

// The keys of a client row: blocked, connected_at, ip, mac, name, network, rx_bytes, signal,
// ssid, tx_bytes, type, uptime, vlan.
const JsonKeys& client_row_keys();

// The array of the rows first..first+count of the list, each with the keys of the mask.
void write_client_rows(JsonWriter& json, const api::ClientList& list, std::size_t first, std::size_t count,
                       KeyMask mask = {});
// The same for every merged client.
void write_client_rows(JsonWriter& json, std::span<const api::MergedClient> clients, KeyMask mask = {});

// to_pretty_json(client_rows(clients, fields)).
std::string client_rows_json(std::span<const api::MergedClient> clients,
                             const std::optional<FieldSelection>& fields);

// to_pretty_json(list_envelope(client_rows(page, fields), limit, offset, total)).
std::string client_list_envelope_json(std::span<const api::MergedClient> page,
                                      const std::optional<FieldSelection>& fields, std::uint64_t limit,
                                      std::uint64_t offset, std::uint64_t total);

}  // namespace quarn::commands
