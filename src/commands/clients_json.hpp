// The JSON text of client rows written straight from the records, without building a JSON
// value per row first: a list of 10,000 clients is printed in a fraction of the time and
// memory. The text is byte for byte what the JSON writer gives for client_rows (same keys,
// order, escaping and indentation); the tests hold the two side by side.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "api/types/merged_client.hpp"
#include "output/fields.hpp"

namespace quarn::commands {

// One row, pretty-printed as an element at `depth` (two spaces a level), without a line feed.
void append_client_row(std::string& out, const api::MergedClient& client, const std::optional<FieldSelection>& fields,
                       int depth);

// to_pretty_json(client_rows(clients, fields)).
std::string client_rows_json(std::span<const api::MergedClient> clients, const std::optional<FieldSelection>& fields);

// to_pretty_json(list_envelope(client_rows(page, fields), limit, offset, total)).
std::string client_list_envelope_json(std::span<const api::MergedClient> page,
                                      const std::optional<FieldSelection>& fields, std::uint64_t limit,
                                      std::uint64_t offset, std::uint64_t total);

}  // namespace quarn::commands
