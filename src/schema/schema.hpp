// The command schema: one JSON document from which an agent learns every command, argument,
// default, effect, output field and error kind. Everything is read from the rows of the same
// command table the parser reads, so the two cannot drift.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "cli/command_row.hpp"
#include "output/streams.hpp"

namespace quarn::schema {

// The version of the description format, and the published JSON Schema of that version.
inline constexpr std::string_view clispec_version = "0.3";
inline constexpr std::string_view clispec_schema_url = "https://clispec.dev/schema/v0.3.json";

// The whole document for the given table.
nlohmann::json build_schema(cli::Table table);

// The document as written: pretty JSON (two-space indentation, keys sorted) and a line feed.
std::string render_schema(cli::Table table);

// Writes the document of the given table to standard output (the `schema` command: the same
// in every output mode). Fails only when standard output cannot be written.
[[nodiscard]] WriteResult write_schema(cli::Table table);

// The record of one leaf command.
nlohmann::json command_record(const cli::CommandRow& row);

// Appends {"name", "type"} for each field, in order.
void output_field_rows(FieldList fields, std::vector<nlohmann::json>& out);

}  // namespace quarn::schema
