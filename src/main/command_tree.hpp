// The command tree: the whole command-line surface of quarn declared once as data.
// The CLI11 parser, the help screens, the completion scripts and the command schema are
// all built from this one table, so they cannot drift apart.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quarn::cli {

// How an argument's text becomes a value (see value_types.hpp for the parse rules).
enum class ValueType {
    Flag,       // takes no value: present means true
    Text,       // the argument exactly as typed
    Count,      // unsigned 64-bit: optional '+', decimal digits, range checked
    Seconds,    // unsigned 64-bit, same parse as Count
    PortNumber, // unsigned 32-bit: optional sign, decimal digits, 0..=4294967295
    TextList,   // repeatable; every occurrence is split at each ','
    ShellName,  // exactly one of bash, elvish, fish, powershell, zsh
};

// One argument of a command node: an option (long and/or short name) or a positional
// (neither; positionals are matched in declaration order).
struct ArgSpec {
    std::string id{};                           // also the record field it fills
    std::string long_name{};                    // without "--"; empty for a positional
    char short_name = 0;                      // 0 when none
    std::string value_name{};                   // empty for flags
    ValueType type = ValueType::Text;
    std::optional<std::string> default_value{}; // stored as text, parsed like a given value
    std::string env{};                          // environment fallback; empty when none
    bool hide_env_value = false;              // never show the variable's value (secrets)
    std::string help{};                         // empty when the argument has no help text
    bool required = false;
    bool hidden = false;                      // accepted but not listed in help
    bool global = false;                      // accepted on every node, before or after a subcommand
    std::vector<std::string> conflicts{};       // ids that may not be given together with this one
    std::vector<std::string> needs{};           // ids that must be given when this one is

    bool positional() const { return long_name.empty() && short_name == 0; }
    bool is_flag() const { return type == ValueType::Flag; }
    bool repeatable() const { return type == ValueType::TextList; }
};

// One command node: the root, a group or a leaf command.
struct CommandNode {
    std::string name{};
    std::string about{};
    std::string version{};                 // root only
    std::vector<std::string> aliases{};    // hidden aliases: accepted, never shown
    bool subcommand_required = false;    // a subcommand must be given
    bool help_when_bare = false;         // given with nothing after it: show its help
    std::vector<ArgSpec> args{};           // in definition order
    std::vector<CommandNode> subcommands{}; // in definition order

    const ArgSpec* find_arg(std::string_view id) const;
    const CommandNode* find_subcommand(std::string_view name_or_alias) const;
};

// The program's command tree (built once; immutable).
const CommandNode& command_tree();

// The root's global options (-o/--output, --json, --quiet, --yes), which every node accepts
// besides its own arguments. Help screens list them on every node.
std::vector<const ArgSpec*> global_args(const CommandNode& root);

// Every node of the tree but the root, depth first in definition order. `path` holds the
// names from the top-level command down to the node ("protect", "rtsps", "create").
// Aliases are not visited as nodes; read them from node.aliases.
using CommandVisitor =
    std::function<void(const CommandNode& node, std::span<const std::string_view> path)>;
void walk_commands(const CommandNode& root, const CommandVisitor& visit);

// Every node with subcommands also answers to a `help` subcommand (not part of the table):
// `quarn help devices list` shows the help of `devices list`.
inline constexpr std::string_view help_subcommand_name = "help";
inline constexpr std::string_view help_subcommand_about =
    "Print this message or the help of the given subcommand(s)";

}  // namespace quarn::cli
