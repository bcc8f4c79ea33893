// What the shell completion scripts offer, read from the command tree: for every command node
// its subcommands, its options (the global ones everywhere) and the fixed value lists of
// options and positionals. Hidden options and aliases are left out; aliases still lead to
// their node when a script walks the typed words.
#pragma once

#include "cli/command_row.hpp"

#include <string>
#include <vector>

namespace quarn::config::completions {

struct Word {
    std::string text;
    std::string description;
};

struct Option {
    std::string long_name;  // without "--"; empty when none
    char short_name = 0;    // 0 when none
    bool takes_value = false;
    std::vector<std::string> values;  // fixed choices of the value; empty: free text
    std::string description;
};

struct Node {
    std::vector<std::string> path;  // from "quarn" down, e.g. {"quarn", "protect", "rtsps"}
    std::vector<Word> subcommands;
    std::vector<std::string> aliases;  // hidden names of this node (not offered)
    std::vector<Option> options;
    std::vector<std::vector<std::string>> positional_values;  // per positional, in order

    std::string key(std::string_view separator = " ") const;  // path joined
};

// Whether `child` is a direct subcommand of `parent`.
bool is_child(const Node& parent, const Node& child);

// How an option is typed: "--long" first, then "-s" (each only when it has one).
std::vector<std::string> option_words(const Option& option);

// Every node of the table, the root first, depth first in definition order.
std::vector<Node> completion_nodes(cli::Table table);

// The fixed value choices of an argument (shell names, output formats), empty when free.
std::vector<std::string> value_choices(const cli::ArgSpec& arg);

}  // namespace quarn::config::completions
