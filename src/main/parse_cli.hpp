// parse_cli: turns the process arguments into a Cli, or into a ParseError that carries its
// kind and the text to show. It never prints and never ends the process; the main task
// decides what to do with each kind.
#pragma once

#include <expected>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "main/cli.hpp"
#include "main/command_tree.hpp"

namespace quarn::cli {

enum class ParseErrorKind {
    HelpRequest,        // -h, --help or `help`: the help text belongs on stdout, exit 0
    VersionRequest,     // -V, --version: "quarn 0.4.0"
    BareGroupHelp,      // no arguments at all, or a group given with nothing after it
    MissingRequired,    // a required argument is missing
    MissingSubcommand,  // a group given options but no subcommand
    UnknownSubcommand,  // a reader met a subcommand name it does not know
    Other,              // unknown option, invalid value, conflict, repeated option, bad UTF-8...
};

struct ParseError {
    ParseErrorKind kind;
    std::string text;  // ready for display, ends with a line break
};

// What the parser matched on one node: every argument's values by id (defaults applied,
// list values split, flags as "true"/"false", absent optional values left out) and the
// chosen subcommand. The typed reads take the value out, as each field is filled once.
class Matches {
public:
    Matches() = default;
    explicit Matches(const CommandNode* node) : node_(node) {}

    const CommandNode* node() const { return node_; }
    void set(std::string id, std::vector<std::string> values) { values_[std::move(id)] = std::move(values); }
    void set_subcommand(std::string name, Matches matches);

    // The chosen subcommand's canonical name and matches, taken out; none when not chosen.
    std::optional<std::pair<std::string, Matches>> take_subcommand();

    std::optional<std::vector<std::string>> take(std::string_view id);

private:
    const CommandNode* node_ = nullptr;
    std::map<std::string, std::vector<std::string>, std::less<>> values_;
    std::string subcommand_name_;
    std::unique_ptr<Matches> subcommand_;
};

// Parses argv (argv[0] is the program path; its file name is shown in usage lines).
// The environment variables of the root's options are read during the call.
std::expected<Cli, ParseError> parse_cli(std::span<const std::string> argv);

// Reads the chosen command out of the root's matches (global options already taken out).
// Its errors are plain messages; parse_cli formats them against the root.
std::expected<Commands, ParseError> commands_from_matches(Matches& root);
std::expected<ConfigCommand, ParseError> config_command_from_matches(Matches& config);
std::expected<NetworksCommand, ParseError> networks_command_from_matches(Matches& networks);

}  // namespace quarn::cli
