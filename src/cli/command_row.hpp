// The command table: one row per command node (the program's root, the groups and the leaf
// commands), carrying everything about it — path, about text, arguments, what the command
// schema says about it, its output fields and its handler. The parser, help screens,
// completion scripts, the schema and the --fields check all read these rows. The row type
// lives here; the rows themselves live with the commands that handle them.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "cli/arg_spec.hpp"
#include "cli/command_outcome.hpp"
#include "output/output_field.hpp"

namespace quarn {
struct CommandContext;  // what every handler is given (commands/shared/command_context.hpp)
}

namespace quarn::cli {

enum class NodeKind {
    Leaf,           // runs its handler
    Group,          // a subcommand must be given; given alone, its help is shown
    OptionalGroup,  // given alone, runs its first subcommand (`networks` lists)
};

// How a command changes the controller, for the command schema.
enum class Effect { ReadOnly, Idempotent, NonIdempotent };

// Whether the run resolves the connection settings and creates the API client first.
enum class Needs { Nothing, Controller };

// What the command schema says about a command beyond its arguments.
struct SchemaInfo {
    std::optional<FieldList> output_fields{};  // the keys of its JSON output
    std::string_view note{};                   // empty when none
    Effect effect = Effect::ReadOnly;
    bool confirms = false;  // asks before acting, so it takes --yes
};

struct CommandRow;
// Fills the row's options record from the parsed values and calls its handler.
using RunFn = CommandOutcome (*)(const CommandRow& row, std::span<const ArgValue> values,
                                 CommandContext& context);

struct CommandRow {
    std::string_view path{};  // names from the top-level command down, joined by ' '; "" is the root
    std::string_view about{};
    std::span<const ArgSpec> args{};
    NodeKind kind = NodeKind::Leaf;
    std::string_view alias{};    // a hidden alias: accepted, never shown
    std::string_view version{};  // the root only
    SchemaInfo schema{};
    Needs needs = Needs::Nothing;
    RunFn run = nullptr;
    const void* options_type = nullptr;  // identifies the options record (see options_tag)

    constexpr bool is_root() const { return path.empty(); }
    // The last name of the path ("create" for "protect rtsps create").
    constexpr std::string_view name() const {
        auto space = path.rfind(' ');
        return space == std::string_view::npos ? path : path.substr(space + 1);
    }
    // The path of the node above ("" for a top-level command).
    constexpr std::string_view parent_path() const {
        auto space = path.rfind(' ');
        return space == std::string_view::npos ? std::string_view{} : path.substr(0, space);
    }
    const ArgSpec* find_arg(std::string_view id) const;
};

template <class Options>
inline constexpr char options_tag = 0;

// Fills `options` from the values the parser matched for `args` (index for index).
void fill_options(std::span<const ArgSpec> args, std::span<const ArgValue> values, void* options);

template <class Options, CommandOutcome (*Handler)(const Options&, CommandContext&)>
CommandOutcome run_with(const CommandRow& row, std::span<const ArgValue> values, CommandContext& context) {
    Options options{};
    fill_options(row.args, values, &options);
    return Handler(options, context);
}

// A leaf command whose handler takes `Options`.
template <class Options, CommandOutcome (*Handler)(const Options&, CommandContext&)>
constexpr CommandRow command(std::string_view path, std::string_view about, std::span<const ArgSpec> args,
                             Needs needs, SchemaInfo schema = {}) {
    return CommandRow{.path = path,
                      .about = about,
                      .args = args,
                      .schema = schema,
                      .needs = needs,
                      .run = &run_with<Options, Handler>,
                      .options_type = &options_tag<Options>};
}

// A group of commands.
constexpr CommandRow group(std::string_view path, std::string_view about, NodeKind kind = NodeKind::Group) {
    return CommandRow{.path = path, .about = about, .kind = kind};
}

// The parsed options of a row's command, for tests and tools that read them by type.
template <class Options>
std::optional<Options> read_options(const CommandRow& row, std::span<const ArgValue> values) {
    if (row.options_type != &options_tag<Options>) return std::nullopt;
    Options options{};
    fill_options(row.args, values, &options);
    return options;
}

// The table --fields is checked against: the output fields of a row that takes --fields.
std::optional<FieldList> selectable_fields(const CommandRow& row);

// ---------------------------------------------------------------------------------------
// Queries over a table (the root row first, then every other row in definition order).

using Table = std::span<const CommandRow>;

const CommandRow& root_row(Table table);
const CommandRow* find_row(Table table, std::string_view path);
// The rows directly below `node`, in definition order.
std::vector<const CommandRow*> subcommands(Table table, const CommandRow& node);
// The subcommand of `node` named `name_or_alias`, or none.
const CommandRow* find_subcommand(Table table, const CommandRow& node, std::string_view name_or_alias);
bool has_subcommands(Table table, const CommandRow& node);
// The root's global options (-o/--output, --json, --quiet, --yes), accepted on every node.
std::vector<const ArgSpec*> global_args(Table table);

// Every node with subcommands also answers to a `help` subcommand (not part of the table):
// `quarn help devices list` shows the help of `devices list`.
inline constexpr std::string_view help_subcommand_name = "help";
inline constexpr std::string_view help_subcommand_about =
    "Print this message or the help of the given subcommand(s)";

}  // namespace quarn::cli
