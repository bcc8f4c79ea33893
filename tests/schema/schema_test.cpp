/*
 * Checks the JSON document that build_schema makes from the command table. It covers the top-level
 * keys and values, the nine global arguments, one record per leaf command in table order with the
 * keys each should carry, argument and output field records, and the ten error kinds. A cached
 * document and a path lookup serve most tests. One test builds a schema from a small hand-made
 * table, and the last two route output through ScopedOutputHooks to see write_schema print pretty
 * JSON and report a failed write.
 */
#include "schema/schema.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "cli/global_options.hpp"
#include "main/command_table.hpp"
#include "output/json_writer.hpp"
#include "output/output_hooks.hpp"
#include "output/streams.hpp"
#include "schema/command_meta.hpp"
#include "schema/error_kind_records.hpp"

namespace quarn::schema {
namespace {

using nlohmann::json;

// Built on first use in a function-local static and shared by every test, so build_schema runs
// once per process here.
const json& document() {
    static const json doc = build_schema(command_table());
    return doc;
}

// Searches the commands array by name. On a miss it records a non-fatal failure and returns a
// static null json, so the caller's next at() throws, and gtest reports that as a failure of the
// test.
const json& record(std::string_view path) {
    for (const json& r : document().at("commands")) {
        if (r.at("name") == path) return r;
    }
    static const json none;
    ADD_FAILURE() << "no record " << path;
    return none;
}

// Collects just the key names of a JSON object into a sorted set, so tests can compare the exact
// set of keys regardless of order.
std::set<std::string> keys(const json& object) {
    std::set<std::string> out;
    for (const auto& [key, value] : object.items()) out.insert(key);
    return out;
}

TEST(Schema, TopLevelKeysAndValues) {
    const json& doc = document();
    EXPECT_EQ(keys(doc), (std::set<std::string>{"clispec", "name", "version", "description", "global_args",
                                                "commands", "errors", "output"}));
    EXPECT_EQ(doc.at("clispec"), "0.3");
    EXPECT_EQ(doc.at("name"), "quarn");
    EXPECT_EQ(doc.at("version"), "0.4.0");
    EXPECT_EQ(doc.at("description"), "CLI for Quarn Network controller");
    // The output key says a terminal gets text and a pipe gets JSON.
    EXPECT_EQ(doc.at("output"), json::parse(R"js({"tty": "text", "piped": "json"})js"));
}

TEST(Schema, NineGlobalArgumentsInOrder) {
    const json expected = json::parse(R"js([
      {"name": "--host <HOST>", "type": "string", "required": false,
       "description": "Quarn controller host (or set QUARN_HOST env var)"},
      {"name": "--api-key <API_KEY>", "type": "string", "required": false,
       "description": "API key (or set QUARN_API_KEY env var)"},
      {"name": "--username <USERNAME>", "type": "string", "required": false,
       "description": "Username for Protect direct API (or set QUARN_USERNAME env var)"},
      {"name": "--password <PASSWORD>", "type": "string", "required": false,
       "description": "Password for Protect direct API (or set QUARN_PASSWORD env var)"},
      {"name": "--accept-invalid-certs", "type": "boolean", "required": false,
       "description": "Accept invalid TLS certificates from the controller (or set QUARN_ACCEPT_INVALID_CERTS=true)"},
      {"name": "--profile <PROFILE>", "type": "string", "required": false,
       "description": "Config profile to use (or set QUARN_PROFILE env var)"},
      {"name": "--output", "type": "string", "required": false, "enum": ["auto", "text", "json"],
       "default": "auto",
       "description": "Output format: auto (TTY detection), text, or json. Alias: --json for json."},
      {"name": "--quiet", "type": "boolean", "required": false,
       "description": "Suppress non-data output"},
      {"name": "--yes", "type": "boolean", "required": false,
       "description": "Skip the confirmation prompt. Required for any command with confirmation_required: true when stdin is not a terminal; without it those commands exit 2 with kind confirmation_required and send nothing"}
    ])js");
    // After the size check, elements are compared one by one so a mismatch names the index of the
    // differing argument. Only --output carries an enum and a default, and its name shows no value
    // name, unlike the text options.
    const json& actual = document().at("global_args");
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << i;
}

// Every command's schema record, one row a command in schema order: whether it mutates, its effects
// class, whether --yes bypasses confirmation, its result cardinality, and which optional keys it carries.
struct Expected {
    // Command path as it appears in the record's name and in the command table.
    std::string_view path;
    bool mutating;
    // The effects word, which in the table below is read_only, idempotent or non_idempotent.
    std::string_view effects;
    bool bypass;                   // confirmation_bypass_arg "--yes"
    std::string_view cardinality;  // "" for tui and completions
    bool fields;                   // output_fields present
    // True when the record should carry a note, whose text is then checked against the row's
    // SchemaInfo note.
    bool note;
    bool empty_stdout_schema;  // stdout_schema {}
};

// Order matters: the counting test compares this table with the commands array index by index,
// while the key test looks each record up by path. Only the two config commands expect an empty
// stdout_schema; schema gets a $ref one, checked separately.
const Expected expected_records[] = {
    {"clients list", false, "read_only", false, "bounded", true, false, false},
    {"clients show", false, "read_only", false, "single", true, false, false},
    {"clients set-fixed-ip", true, "idempotent", false, "single", true, false, false},
    {"clients block", true, "idempotent", true, "single", true, false, false},
    {"clients unblock", true, "idempotent", true, "single", true, false, false},
    {"clients kick", true, "non_idempotent", true, "single", true, false, false},
    {"clients top", false, "read_only", false, "single", true, false, false},
    {"devices list", false, "read_only", false, "bounded", true, false, false},
    {"devices show", false, "read_only", false, "single", true, true, false},
    {"devices restart", true, "idempotent", true, "single", true, false, false},
    {"devices locate", true, "idempotent", false, "single", true, false, false},
    {"devices ports", false, "read_only", false, "single", true, true, false},
    {"devices upgrade", true, "idempotent", true, "single", true, false, false},
    {"networks list", false, "read_only", false, "bounded", true, false, false},
    {"networks show", false, "read_only", false, "single", true, true, false},
    {"ports list", false, "read_only", false, "bounded", true, false, false},
    {"ports show", false, "read_only", false, "single", true, false, false},
    {"ports find", false, "read_only", false, "single", true, false, false},
    {"ports cycle", true, "non_idempotent", true, "single", true, false, false},
    {"port-forwards list", false, "read_only", false, "bounded", true, false, false},
    {"port-forwards show", false, "read_only", false, "single", true, false, false},
    {"events list", false, "read_only", false, "bounded", true, false, false},
    {"system health", false, "read_only", false, "single", true, false, false},
    {"system info", false, "read_only", false, "single", true, true, false},
    {"wan list", false, "read_only", false, "bounded", true, false, false},
    {"protect cameras list", false, "read_only", false, "bounded", true, true, false},
    {"protect cameras show", false, "read_only", false, "single", true, true, false},
    {"protect rtsps list", false, "read_only", false, "bounded", true, false, false},
    {"protect rtsps create", true, "non_idempotent", false, "single", true, true, false},
    {"protect rtsps delete", true, "idempotent", true, "single", true, false, false},
    {"schema", false, "read_only", false, "single", false, false, false},
    {"capabilities", false, "read_only", false, "single", true, true, false},
    {"completions", false, "read_only", false, "", false, true, false},
    {"config init", true, "idempotent", false, "single", false, true, true},
    {"config check", false, "read_only", false, "single", false, true, true},
    {"tui", false, "read_only", false, "", false, true, false},
};

// Both sizes are asserted first, so the loop cannot read past either array if the command table
// grows or shrinks.
TEST(Schema, ThirtySixCommandRecordsInDefinitionOrder) {
    const json& commands = document().at("commands");
    ASSERT_EQ(commands.size(), 36u);
    ASSERT_EQ(std::size(expected_records), 36u);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(commands[i].at("name"), expected_records[i].path) << i;
    }
}

// Starts from the five keys every record has and adds each optional key that the row or a
// command-specific rule calls for. It then requires the record's key set to match exactly, so any
// extra or missing key fails. For example, clients kick ends with name, description, args,
// mutating, effects, confirmation_bypass_arg, cardinality and output_fields.
TEST(Schema, RecordKeysPresentOrAbsentAsDescribed) {
    for (const Expected& e : expected_records) {
        SCOPED_TRACE(std::string(e.path));
        const json& r = record(e.path);
        std::set<std::string> want{"name", "description", "args", "mutating", "effects"};
        EXPECT_EQ(r.at("mutating"), e.mutating);
        EXPECT_EQ(r.at("effects"), e.effects);
        if (e.bypass) {
            want.insert("confirmation_bypass_arg");
            EXPECT_EQ(r.at("confirmation_bypass_arg"), "--yes");
        }
        if (!e.cardinality.empty()) {
            want.insert("cardinality");
            EXPECT_EQ(r.at("cardinality"), e.cardinality);
        }
        if (e.fields) {
            want.insert("output_fields");
            // Only the count is compared here, against the row's own field list.
            EXPECT_EQ(r.at("output_fields").size(),
                      cli::find_row(command_table(), e.path)->schema.output_fields->size());
        }
        if (e.note) {
            want.insert("note");
            EXPECT_EQ(r.at("note"), std::string(cli::find_row(command_table(), e.path)->schema.note));
        }
        if (e.empty_stdout_schema) {
            want.insert("stdout_schema");
            EXPECT_EQ(r.at("stdout_schema"), json::object());
        }
        // The schema command points its stdout_schema at the clispec schema URL through a single
        // $ref key.
        if (e.path == "schema") {
            want.insert("stdout_schema");
            EXPECT_EQ(keys(r.at("stdout_schema")), std::set<std::string>{"$ref"});
            EXPECT_EQ(r.at("stdout_schema").at("$ref"), clispec_schema_url);
        }
        if (e.path == "capabilities") {
            want.insert("example");
            EXPECT_EQ(r.at("example"), json::parse(R"js({"args": ["capabilities"]})js"));
        }
        if (e.path == "tui") {
            want.insert({"output_kind", "stream_format", "requires_tty"});
            EXPECT_EQ(r.at("output_kind"), "stream");
            EXPECT_EQ(r.at("stream_format"), "terminal");
            EXPECT_EQ(r.at("requires_tty"), true);
        }
        if (e.path == "completions") {
            want.insert({"output_kind", "media_type"});
            EXPECT_EQ(r.at("output_kind"), "opaque");
            EXPECT_EQ(r.at("media_type"), "text/plain");
        }
        EXPECT_EQ(keys(r), want);
        // No record carries confirmation_required, whatever the command's effects.
        EXPECT_FALSE(r.contains("confirmation_required"));
    }
}

// Argument records follow the parser tree in declaration order, each with name, type, required and
// description, plus default only when one is declared. Defaults are strings even for integers,
// such as limit "100".
TEST(Schema, ArgumentRecordsFromTheTree) {
    EXPECT_EQ(record("clients list").at("args"), json::parse(R"js([
      {"name": "--wired", "type": "boolean", "required": false, "description": "Show only wired clients"},
      {"name": "--wireless", "type": "boolean", "required": false, "description": "Show only wireless clients"},
      {"name": "--name", "type": "string", "required": false,
       "description": "Filter by name (case-insensitive substring match)"},
      {"name": "--watch", "type": "integer", "required": false, "description": "Refresh every N seconds"},
      {"name": "--limit", "type": "integer", "required": false, "default": "100",
       "description": "Maximum number of results to return"},
      {"name": "--offset", "type": "integer", "required": false, "default": "0",
       "description": "Number of results to skip"},
      {"name": "--fields", "type": "string", "required": false,
       "description": "Comma-separated list of fields to include in output (see `quarn schema`)"}
    ])js"));
    EXPECT_EQ(record("clients show").at("args"), json::parse(R"js([
      {"name": "mac", "type": "string", "required": true,
       "description": "MAC address (any format: aa:bb:cc:dd:ee:ff, aa-bb-cc-dd-ee-ff, aabbccddeeff)"}
    ])js"));
    for (std::string_view path : {"ports show", "ports cycle"}) {
        // Index 1: port is the second argument of both commands.
        const json& port = record(path).at("args").at(1);
        EXPECT_EQ(port.at("name"), "port") << path;
        EXPECT_EQ(port.at("type"), "integer") << path;
        EXPECT_EQ(port.at("required"), true) << path;
    }
    EXPECT_EQ(record("protect rtsps create").at("args").at(1), json::parse(R"js(
      {"name": "--quality", "type": "string", "required": false, "default": "high,medium",
       "description": "Quality levels to create (comma-separated: high,medium,low,package)"})js"));
    EXPECT_EQ(record("events list").at("args").at(0).at("default"), "10");
    EXPECT_EQ(record("tui").at("args"), json::parse(R"js([
      {"name": "--interval", "type": "integer", "required": false, "default": "2",
       "description": "Refresh interval in seconds"}])js"));
    // An argument with no help text keeps an empty description rather than losing the key.
    EXPECT_EQ(record("port-forwards show").at("args").at(0).at("description"), "");
    EXPECT_EQ(record("completions").at("args").at(0).at("type"), "string");
    EXPECT_EQ(record("schema").at("args"), json::array());
    // Boolean flags never get a default key, not even false, in these three commands.
    for (std::string_view path : {"protect cameras list", "devices locate", "completions"}) {
        for (const json& arg : record(path).at("args")) {
            if (arg.at("type") == "boolean") {
                EXPECT_FALSE(arg.contains("default")) << path;
            }
        }
    }
}

TEST(Schema, IntegerArgumentsAreTheNumericIds) {
    // Types come from the parser's value types; in this tree that makes exactly the arguments
    // port, limit, watch, offset and interval integers, wherever they appear.
    const std::set<std::string> numeric{"port", "--limit", "--watch", "--offset", "--interval"};
    // Each argument's integer type must match membership in the numeric set in both directions: a
    // listed name typed as string fails, and so does an unlisted integer.
    for (const json& r : document().at("commands")) {
        for (const json& arg : r.at("args")) {
            const std::string name = arg.at("name");
            EXPECT_EQ(arg.at("type") == "integer", numeric.contains(name)) << r.at("name") << " " << name;
        }
    }
}

// Group paths, help subcommands, help flags and value-name brackets such as <HOST> must never
// reach a command record, and any default present must be a JSON string.
TEST(Schema, NoGroupsHelpOrAliasesAnywhere) {
    for (const json& r : document().at("commands")) {
        const std::string name = r.at("name");
        for (std::string_view group :
             {"clients", "networks", "protect", "protect cameras", "config", "help", "top"}) {
            EXPECT_NE(name, group);
        }
        EXPECT_FALSE(name.ends_with(" help")) << name;
        for (const json& arg : r.at("args")) {
            EXPECT_NE(arg.at("name"), "help");
            EXPECT_NE(arg.at("name"), "--help");
            EXPECT_FALSE(arg.at("name").get<std::string>().contains('<')) << name;
            EXPECT_TRUE(!arg.contains("default") || arg.at("default").is_string()) << name;
        }
    }
}

TEST(Schema, ArrayFieldsGetItemTypes) {
    // Returns a copy of the named field, or a null json when it is absent, so the following at()
    // throws and the test fails.
    auto field = [](std::string_view path, std::string_view name) {
        for (const json& f : record(path).at("output_fields")) {
            if (f.at("name") == name) return f;
        }
        return json();
    };
    const json string_items = json::parse(R"js({"type": "string"})js");
    // String-list fields carry items {"type": "string"} beside their array type.
    for (auto [path, name] : {std::pair{"protect rtsps create", "requested"},
                              {"protect rtsps create", "not_created"},
                              {"protect rtsps delete", "qualities"},
                              {"networks show", "dns_servers"},
                              {"capabilities", "applications"},
                              {"capabilities", "resources"}}) {
        const json f = field(path, name);
        EXPECT_EQ(f.at("type"), "array") << name;
        EXPECT_EQ(f.at("items"), string_items) << name;
    }
    for (auto [path, name] :
         {std::pair{"protect rtsps create", "streams"}, {"protect cameras show", "feature_flags"}}) {
        const json f = field(path, name);
        EXPECT_EQ(f.at("type"), "object");
        EXPECT_FALSE(f.contains("items"));
    }
    // A scalar field has only a name and a type: no items key and no description.
    EXPECT_EQ(field("clients list", "signal"), json::parse(R"js({"name": "signal", "type": "integer"})js"));
    // Output fields keep the order of their table.
    const json& rows = record("ports find").at("output_fields");
    // Asserting the size first keeps indexing into the table in range; names must then match
    // position by position.
    ASSERT_EQ(rows.size(), fields::ports_find.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].at("name"), fields::ports_find[i].name);
    }
}

// Error kinds follow the order of error_kind_records, grouped by exit code from 1 to 6, and only
// retry_later and api_error are retryable.
TEST(Schema, TenErrorKinds) {
    const json& errors = document().at("errors");
    ASSERT_EQ(errors.size(), 10u);
    struct Kind {
        std::string_view word;
        int code;
        bool retryable;
    };
    const Kind kinds[] = {
        {"general_error", 1, false}, {"config_error", 2, false}, {"confirmation_required", 2, false},
        {"auth_error", 3, false},    {"not_found", 4, false},    {"unsupported", 4, false},
        {"client_error", 5, false},  {"retry_later", 5, true},   {"api_error", 5, true},
        {"conflict", 6, false},
    };
    for (std::size_t i = 0; i < errors.size(); ++i) {
        const json& e = errors[i];
        EXPECT_EQ(keys(e), (std::set<std::string>{"kind", "exit_code", "retryable", "description"}));
        EXPECT_EQ(e.at("kind"), kinds[i].word);
        // Checks that the exit code is a JSON integer, since a float such as 1.0 would still
        // compare equal to the expected int.
        EXPECT_TRUE(e.at("exit_code").is_number_integer());
        EXPECT_EQ(e.at("exit_code"), kinds[i].code);
        EXPECT_EQ(e.at("retryable"), kinds[i].retryable);
        EXPECT_EQ(e.at("description"), error_kind_records[i].description);
    }
    EXPECT_EQ(errors[0].at("description"), "Unspecified error");
}

// Groups get no record; a leaf without schema facts gets a plain one.
TEST(Schema, OnlyLeavesAreDescribed) {
    // A minimal table: the program row, one group, one leaf under it and one top-level leaf.
    // build_schema should describe only the two leaves, skipping the program row and the group.
    const cli::CommandRow table[] = {
        cli::program_row,
        cli::group("group", "A group"),
        {.path = "group run", .about = "Run it"},
        {.path = "lonely", .about = "Only help below"},
    };
    const json doc = build_schema(table);
    const json& out = doc.at("commands");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].at("name"), "group run");
    EXPECT_EQ(out[1].at("name"), "lonely");
    EXPECT_EQ(out[1].at("description"), "Only help below");
    EXPECT_FALSE(out[1].contains("output_fields"));  // no schema facts: plain record
    // A row built with only a path and about text still gets a mutating key, set to false.
    EXPECT_EQ(out[1].at("mutating"), false);
}

TEST(Schema, PrintedAsPrettyJsonWithLineFeed) {
    std::string written;
    {
        // The hooks send standard output into the string and report the stream as a terminal. The
        // inner block limits the hooks to the write_schema call.
        ScopedOutputHooks hooks({.out =
                                     [&](std::string_view t) {
                                         written += t;
                                         return true;
                                     },
                                 .err = [](std::string_view) { return true; },
                                 .stdout_terminal = true});
        ASSERT_TRUE(write_schema(command_table()));
    }
    // The output must be exactly the pretty JSON plus one line feed. The prefix pins two-space
    // indentation, with clispec followed by commands as the first keys.
    EXPECT_EQ(written, to_pretty_json(document()) + "\n");
    EXPECT_TRUE(written.starts_with("{\n  \"clispec\": \"0.3\",\n  \"commands\": [\n    {\n"));
    // Parsing the output back must give the same document, so nothing is lost in printing.
    EXPECT_EQ(json::parse(written), document());
}

// An out hook that returns false stands for a failed write, which write_schema must pass on by
// returning false.
TEST(Schema, FailedWriteIsReported) {
    ScopedOutputHooks hooks({.out = [](std::string_view) { return false; },
                             .err = [](std::string_view) { return true; },
                             .stdout_terminal = false});
    EXPECT_FALSE(write_schema(command_table()));
}

}  // namespace
}  // namespace quarn::schema
