#include "cli/completions/completion_model.hpp"

#include "cli/global_options.hpp"
#include "cli/value_types.hpp"

#include <algorithm>

namespace quarn::config::completions {

namespace {

Option option_of(const cli::ArgSpec& arg) {
    return Option{std::string(arg.long_name), arg.short_name, !arg.is_flag(), value_choices(arg),
                  std::string(arg.help)};
}

void add_node(cli::Table table, const cli::CommandRow& node, std::vector<std::string> path,
              std::vector<Node>& nodes) {
    Node out;
    out.path = path;
    if (!node.alias.empty()) out.aliases.emplace_back(node.alias);
    const auto subs = cli::subcommands(table, node);
    for (const cli::CommandRow* sub : subs)
        out.subcommands.push_back({std::string(sub->name()), std::string(sub->about)});
    if (!subs.empty()) {
        out.subcommands.push_back(
            {std::string(cli::help_subcommand_name), std::string(cli::help_subcommand_about)});
    }
    for (const cli::ArgSpec& arg : node.args) {
        if (arg.hidden) continue;
        if (arg.positional()) {
            out.positional_values.push_back(value_choices(arg));
        } else if (!arg.global || node.is_root()) {
            out.options.push_back(option_of(arg));
        }
    }
    if (!node.is_root()) {
        for (const cli::ArgSpec* arg : cli::global_args(table)) {
            if (!arg->hidden) out.options.push_back(option_of(*arg));
        }
    }
    out.options.push_back(Option{"help", 'h', false, {}, "Print help"});
    if (!node.version.empty()) out.options.push_back(Option{"version", 'V', false, {}, "Print version"});
    nodes.push_back(std::move(out));

    for (const cli::CommandRow* sub : subs) {
        std::vector<std::string> sub_path = path;
        sub_path.emplace_back(sub->name());
        add_node(table, *sub, std::move(sub_path), nodes);
    }
}

}  // namespace

std::string Node::key(std::string_view separator) const {
    std::string joined;
    for (const std::string& part : path) {
        if (!joined.empty()) joined += separator;
        joined += part;
    }
    return joined;
}

bool is_child(const Node& parent, const Node& child) {
    return child.path.size() == parent.path.size() + 1 &&
           std::equal(parent.path.begin(), parent.path.end(), child.path.begin());
}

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
    if (arg.id == "output") return {"auto", "text", "json"};
    return {};
}

std::vector<Node> completion_nodes(cli::Table table) {
    std::vector<Node> nodes;
    add_node(table, cli::root_row(table), {std::string(cli::program_name)}, nodes);
    return nodes;
}

}  // namespace quarn::config::completions
