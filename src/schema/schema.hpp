// The command schema: one JSON document from which an agent learns every command, argument,
// default, effect, output field and error kind. Names, help texts, required flags and defaults
// are read from the same command tree the parser is built from, so the two cannot drift; what
// the parser does not know comes from the command metadata.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "main/command_tree.hpp"
#include "output/streams.hpp"
#include "schema/command_meta.hpp"

namespace quarn::schema {

// The version of the description format, and the published JSON Schema of that version.
inline constexpr std::string_view clispec_version = "0.3";
inline constexpr std::string_view clispec_schema_url = "https://clispec.dev/schema/v0.3.json";

// The whole document for the given root command.
nlohmann::json build_schema(const cli::CommandNode& root);

// The document as written: pretty JSON (two-space indentation, keys sorted) and a line feed.
std::string render_schema(const cli::CommandNode& root);

// Writes the document of the given root to standard output.
[[nodiscard]] WriteResult write_schema(const cli::CommandNode& root);

// The `schema` command: the document of the program's own command tree on standard output,
// the same in every output mode. Fails only when standard output cannot be written.
[[nodiscard]] WriteResult print_schema();

// Appends one command record for each leaf below `command`, in definition order. `prefix` is
// the path of `command` (empty for the root). Groups get no record of their own.
void describe_command(const cli::CommandNode& command, std::string_view prefix,
                      std::vector<nlohmann::json>& out);

// The subcommands of `command` in definition order, without any named "help".
std::vector<const cli::CommandNode*> non_help_subcommands(const cli::CommandNode& command);

// Appends {"name", "type"} for each field, in order.
void output_field_rows(FieldList fields, std::vector<nlohmann::json>& out);

}  // namespace quarn::schema
