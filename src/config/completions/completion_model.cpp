/*
 * Flattens a command tree into a list of Nodes for shell completion, one per command, in
 * depth-first order with each parent before its children. Each Node carries the command path, its
 * aliases, its subcommands plus a help subcommand, its visible options (including the root's
 * global options when below the root, and help and version), and the value choices of each
 * positional argument. The helpers turn an option into its command-line words and find the fixed
 * values an argument accepts.
 */
#include "config/completions/completion_model.hpp"

#include "main/value_types.hpp"

#include <algorithm>

namespace quarn::config::completions {

namespace {

Option option_of(const cli::ArgSpec& arg) {
    // The third field is true when the argument takes a value, that is, when it is not a flag.
    return Option{arg.long_name, arg.short_name, !arg.is_flag(), value_choices(arg), arg.help};
}

void add_node(const cli::CommandNode& node, const cli::CommandNode& root, std::vector<std::string> path,
              std::vector<Node>& nodes) {
    Node out;
    out.path = path;
    out.aliases = node.aliases;
    for (const cli::CommandNode& sub : node.subcommands) out.subcommands.push_back({sub.name, sub.about});
    // The help subcommand is listed only on commands that have subcommands.
    if (!node.subcommands.empty()) {
        out.subcommands.push_back({std::string(cli::help_subcommand_name), std::string(cli::help_subcommand_about)});
    }
    for (const cli::ArgSpec& arg : node.args) {
        if (arg.hidden) continue;
        if (arg.positional()) {
            out.positional_values.push_back(value_choices(arg));
        } else if (!arg.global || &node == &root) {
            out.options.push_back(option_of(arg));
        }
    }
    if (&node != &root) {
        // Every non-root node gets the root's visible global options after its own.
        for (const cli::ArgSpec* arg : cli::global_args(root)) {
            if (!arg->hidden) out.options.push_back(option_of(*arg));
        }
    }
    out.options.push_back(Option{"help", 'h', false, {}, "Print help"});
    // Version is offered only where the node has a version string.
    if (!node.version.empty()) out.options.push_back(Option{"version", 'V', false, {}, "Print version"});
    nodes.push_back(std::move(out));

    // Each child gets its own copy of the path; root "quarn", child "config" and grandchild "init"
    // give [quarn], [quarn, config] and [quarn, config, init].
    for (const cli::CommandNode& sub : node.subcommands) {
        std::vector<std::string> sub_path = path;
        sub_path.push_back(sub.name);
        add_node(sub, root, std::move(sub_path), nodes);
    }
}

}  // namespace

// Example: [quarn, config, init] joined with "_" gives "quarn_config_init"; an empty path gives
// "".
std::string Node::key(std::string_view separator) const {
    std::string joined;
    for (const std::string& part : path) {
        if (!joined.empty()) joined += separator;
        joined += part;
    }
    return joined;
}

// Only a direct child matches: its path is exactly one longer and starts with the whole parent
// path.
bool is_child(const Node& parent, const Node& child) {
    return child.path.size() == parent.path.size() + 1 &&
           std::equal(parent.path.begin(), parent.path.end(), child.path.begin());
}

// An option with both names gives two words, such as "--output" and "-o"; an empty long name or
// zero short name is left out.
std::vector<std::string> option_words(const Option& option) {
    std::vector<std::string> words;
    if (!option.long_name.empty()) words.push_back("--" + option.long_name);
    if (option.short_name != 0) words.push_back(std::string("-") + option.short_name);
    return words;
}

std::vector<std::string> value_choices(const cli::ArgSpec& arg) {
    if (arg.type == cli::ValueType::ShellName) {
        return std::vector<std::string>(std::begin(cli::shell_words), std::end(cli::shell_words));
    }
    // Arguments matching neither case return an empty list, meaning there is no fixed set of
    // values.
    if (arg.id == "output") return {"auto", "text", "json"};
    return {};
}

std::vector<Node> completion_nodes(const cli::CommandNode& root) {
    std::vector<Node> nodes;
    add_node(root, root, {root.name}, nodes);
    return nodes;
}

}  // namespace quarn::config::completions
