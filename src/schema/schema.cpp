/*
 * Builds the machine-readable description of the program as one JSON document, read from the same
 * command table rows the parser uses. build_schema takes every leaf row except the root and turns
 * it into a command record. Each record keeps only that command's own arguments and adds the row's
 * output fields and effect. finish_command_record then fills in the fields the published format
 * derives from the command path and those facts. Global options come from the root row plus three
 * fixed records, and the error list comes from error_kind_records. render_schema and write_schema
 * only pretty-print this result and send it to standard output.
 */
#include "schema/schema.hpp"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "cli/global_options.hpp"
#include "output/json_writer.hpp"
#include "schema/error_kind_records.hpp"

namespace quarn::schema {
namespace {

using nlohmann::json;

// Root options described from the tree; the output options get fixed records of their own.
constexpr std::array<std::string_view, 6> described_global_ids{
    "host", "api-key", "profile", "username", "password", "accept-invalid-certs"};

// Arguments that belong to the whole program, never listed under a command.
constexpr std::array<std::string_view, 12> program_wide_ids{
    "yes",     "host",    "json",    "help",     "quiet",    "output",
    "api-key", "profile", "version", "username", "password", "accept-invalid-certs"};

// A linear scan is enough here, because both id lists are short compile-time arrays.
template <std::size_t N>
bool contains(const std::array<std::string_view, N>& list, std::string_view word) {
    return std::ranges::find(list, word) != list.end();
}

json global_arg_records(const cli::CommandRow& root) {
    json records = json::array();
    for (const cli::ArgSpec& arg : root.args) {
        // Only the six described ids get a record, in the order of root.args, and only when they
        // have a long name. Ids such as "json", "help" and "version" appear in neither this list
        // nor any command.
        if (!contains(described_global_ids, arg.id) || arg.long_name.empty()) continue;
        // An option that takes a value shows its value name; a flag takes none and is described
        // as a boolean, so an agent never passes it a value the parser would refuse.
        std::string name = "--" + std::string(arg.long_name);
        // For example, long name "host" with value name "URL" becomes "--host <URL>"; a flag keeps
        // only "--host".
        if (!arg.value_name.empty()) name += " <" + std::string(arg.value_name) + ">";
        records.push_back({
            {"name", std::move(name)},
            {"type", arg.is_flag() ? "boolean" : "string"},
            {"required", false},
            {"description", std::string(arg.help)},
        });
    }
    // The three output options are always appended after the described ones, in this order,
    // whatever the root row holds.
    records.push_back({
        {"name", "--output"},
        {"type", "string"},
        {"required", false},
        {"enum", json::array({"auto", "text", "json"})},
        {"default", "auto"},
        {"description", "Output format: auto (TTY detection), text, or json. Alias: --json for json."},
    });
    records.push_back({
        {"name", "--quiet"},
        {"type", "boolean"},
        {"required", false},
        {"description", "Suppress non-data output"},
    });
    records.push_back({
        {"name", "--yes"},
        {"type", "boolean"},
        {"required", false},
        {"description",
         "Skip the confirmation prompt. Required for any command with confirmation_required: "
         "true when stdin is not a terminal; without it those commands exit 2 with kind "
         "confirmation_required and send nothing"},
    });
    return records;
}

// The JSON type an agent passes: from the argument's value type, so a new numeric argument is
// described correctly whatever its id.
std::string_view arg_type(const cli::ArgSpec& arg) {
    // The switch has no default, so every value type must be placed in one of the groups above.
    // The three text kinds fall through to the final return.
    switch (arg.type) {
        case cli::ValueType::Flag:
            return "boolean";
        case cli::ValueType::Count:
        case cli::ValueType::Seconds:
        case cli::ValueType::PortNumber:
            return "integer";
        case cli::ValueType::Text:
        case cli::ValueType::TextList:
        case cli::ValueType::ShellName:
            break;
    }
    return "string";
}

// The name is the long form if there is one ("--limit"), else the short form (short 'v' gives
// "-v"), else the bare id for a positional. "default" is added only when the row has one, so an
// absent key means no default.
json arg_record(const cli::ArgSpec& arg) {
    std::string name;
    if (!arg.long_name.empty()) {
        name = "--" + std::string(arg.long_name);
    } else if (arg.short_name != 0) {
        name = std::string("-") + arg.short_name;
    } else {
        name = std::string(arg.id);  // a positional is named by its id
    }
    json record = {
        {"name", name},
        {"type", arg_type(arg)},
        {"required", arg.required},
        {"description", std::string(arg.help)},
    };
    if (arg.default_value) record["default"] = std::string(*arg.default_value);
    return record;
}

// One record per entry of error_kind_records, in table order, carrying its word, exit code, retry
// flag and description.
json error_records() {
    json records = json::array();
    for (const ErrorKindRecord& r : error_kind_records) {
        records.push_back({
            {"kind", r.word()},
            {"exit_code", r.exit_code()},
            {"retryable", r.retryable},
            {"description", r.description},
        });
    }
    return records;
}

// The published format's fields that follow from the path and the row's schema facts.
void finish_command_record(json& record, cli::Effect effect) {
    // The command's path doubles as its name; a record without one yields an empty string, which
    // matches none of the special cases below.
    const std::string name = record.value("name", std::string());
    switch (effect) {
        case cli::Effect::ReadOnly:
            record["effects"] = "read_only";
            break;
        case cli::Effect::Idempotent:
            record["effects"] = "idempotent";
            break;
        case cli::Effect::NonIdempotent:
            record["effects"] = "non_idempotent";
            break;
    }

    // "tui" and "completions" return early. They get no cardinality, no confirmation rewrite, no
    // output-field normalisation and no default stdout_schema.
    if (name == "tui") {
        record["output_kind"] = "stream";
        record["stream_format"] = "terminal";
        record["requires_tty"] = true;
        return;
    }
    if (name == "completions") {
        record["output_kind"] = "opaque";
        record["media_type"] = "text/plain";
        return;
    }

    // Only paths ending in a space and "list" count as bounded. For example, "device list" is
    // bounded, while a bare "list" or "blacklist" is single.
    record["cardinality"] = name.size() >= 5 && name.ends_with(" list") ? "bounded" : "single";
    if (name == "schema") record["stdout_schema"] = {{"$ref", clispec_schema_url}};
    if (name == "capabilities") record["example"] = {{"args", json::array({"capabilities"})}};

    // The internal confirmation_required key never survives into the output. When it was true it
    // becomes confirmation_bypass_arg "--yes"; when false it simply disappears.
    if (auto it = record.find("confirmation_required"); it != record.end()) {
        const bool asks = it->is_boolean() && it->get<bool>();
        record.erase(it);
        if (asks) record["confirmation_bypass_arg"] = "--yes";
    }

    // Types written with a "[]" suffix become JSON Schema arrays. For example, {"type":"string[]"}
    // becomes {"type":"array","items":{"type":"string"}}, and a plain "array" gets string items. A
    // missing type reads as "string", and types shorter than two characters are left as they are.
    if (auto fields = record.find("output_fields"); fields != record.end() && fields->is_array()) {
        for (json& field : *fields) {
            if (!field.is_object()) continue;
            auto type = field.find("type");
            const std::string t =
                type != field.end() && type->is_string() ? type->get<std::string>() : "string";
            if (t.size() < 2) continue;
            if (t.ends_with("[]")) {
                field["type"] = "array";
                field["items"] = {{"type", t.substr(0, t.size() - 2)}};
            } else if (t == "array") {
                field["items"] = {{"type", "string"}};
            }
        }
    }

    // This guarantees every record that reaches here describes its output one way or the other,
    // even as an empty object.
    if (!record.contains("output_fields") && !record.contains("stdout_schema")) {
        record["stdout_schema"] = json::object();
    }
}

}  // namespace

void output_field_rows(FieldList fields, std::vector<json>& out) {
    for (const OutputField& field : fields) {
        out.push_back({{"name", std::string(field.name)}, {"type", std::string(field.type)}});
    }
}

// Arguments that belong to the whole program are dropped so they are listed once, under
// global_args. An idempotent command still counts as mutating, because only ReadOnly is not.
json command_record(const cli::CommandRow& row) {
    json args = json::array();
    for (const cli::ArgSpec& arg : row.args) {
        if (!contains(program_wide_ids, arg.id)) args.push_back(arg_record(arg));
    }
    json record = {
        {"name", std::string(row.path)},
        {"description", std::string(row.about)},
        {"mutating", false},
        {"args", std::move(args)},
    };
    const cli::SchemaInfo& info = row.schema;
    if (info.output_fields) {
        std::vector<json> rows;
        output_field_rows(*info.output_fields, rows);
        record["output_fields"] = std::move(rows);
    }
    const bool mutating = info.effect != cli::Effect::ReadOnly;
    record["mutating"] = mutating;
    // Read-only commands never carry confirmation_required, so finish_command_record can only add
    // the bypass argument to mutating ones.
    if (mutating) record["confirmation_required"] = info.confirms;
    if (!info.note.empty()) record["note"] = std::string(info.note);
    finish_command_record(record, info.effect);
    return record;
}

json build_schema(cli::Table table) {
    std::vector<json> commands;
    for (const cli::CommandRow& row : table) {
        // Group nodes and the root row are skipped; commands keep the order of the table.
        if (row.kind == cli::NodeKind::Leaf && !row.is_root()) commands.push_back(command_record(row));
    }
    const cli::CommandRow& root = cli::root_row(table);
    return {
        {"clispec", clispec_version},
        {"name", std::string(cli::program_name)},
        {"version", std::string(root.version)},
        {"description", std::string(root.about)},
        {"global_args", global_arg_records(root)},
        {"commands", std::move(commands)},
        {"errors", error_records()},
        {"output", {{"tty", "text"}, {"piped", "json"}}},
    };
}

// The trailing line feed ends the document as a complete line.
std::string render_schema(cli::Table table) { return to_pretty_json(build_schema(table)) + "\n"; }

WriteResult write_schema(cli::Table table) { return write_stdout(render_schema(table)); }

}  // namespace quarn::schema
