/*
 * Renders help screens, usage lines and error texts for the node at the end of a path of rows.
 * render_help collects rows for the node's subcommands, positional arguments and options (adding
 * the root's global options on non-root nodes). It measures the widest left cell across all three
 * sections and writes each section with its right column aligned to that width. The parser uses
 * usage_line, arg_display and render_error to build its error messages.
 */
#include "cli/help_text.hpp"

#include <cstdlib>
#include <vector>

#include "cli/value_types.hpp"

namespace quarn::cli {
namespace {

std::string command_name(Path path, std::string_view bin_name) {
    std::string name(bin_name);
    // Starts at 1 because the root row is shown as bin_name. Path [root, clients, show] gives
    // "quarn clients show".
    for (std::size_t i = 1; i < path.size(); ++i) name += " " + std::string(path[i]->name());
    return name;
}

std::string option_usage(const ArgSpec& arg) {
    // Four spaces take the place of "-x, " so long names line up whether or not a short letter
    // exists.
    std::string usage = arg.short_name != 0 ? std::string("-") + arg.short_name + ", " : "    ";
    usage += "--" + std::string(arg.long_name);
    if (!arg.is_flag()) usage += " <" + std::string(arg.value_name) + ">";
    // A repeatable option gets a trailing ..., as in "--fields <FIELDS>...".
    if (arg.repeatable()) usage += "...";
    return usage;
}

std::string annotations(const ArgSpec& arg) {
    std::string out;
    if (arg.default_value) out += " [default: " + std::string(*arg.default_value) + "]";
    if (!arg.env.empty()) {
        const std::string env(arg.env);
        // The variable is read at render time, so the help shows the current environment.
        const char* value = std::getenv(env.c_str());
        // Secrets are never shown, whatever the variable holds.
        if (value != nullptr && *value != '\0' && !arg.hide_env_value) {
            out += " [env: " + env + "=" + value + "]";
        } else {
            out += " [env: " + env + "]";
        }
    }
    // Only shell-name arguments list their choices, taken from shell_words.
    if (arg.type == ValueType::ShellName) {
        out += " [possible values:";
        bool first = true;
        for (std::string_view word : shell_words) {
            out += first ? " " : ", ";
            out += word;
            first = false;
        }
        out += "]";
    }
    return out;
}

struct Row {
    std::string left;
    std::string right;
};

void write_section(std::string& out, std::string_view title, const std::vector<Row>& rows,
                   std::size_t width) {
    // An empty section is left out entirely, heading included.
    if (rows.empty()) return;
    out += "\n";
    out += title;
    out += ":\n";
    for (const Row& row : rows) {
        std::string line = "  " + row.left;
        if (!row.right.empty()) {
            // Pads so every right cell starts at column width+4. With width 10 and left "<MAC>", 7
            // spaces follow the 7 characters already written. width must not be less than any left
            // cell, which render_help ensures by measuring every row.
            line.append(width - row.left.size() + 2, ' ');
            line += row.right;
        }
        out += line + "\n";
    }
}

}  // namespace

std::string arg_display(const ArgSpec& arg) {
    // Positionals show only their value name. An option without a long name falls back to its
    // short letter.
    if (arg.positional()) return "<" + std::string(arg.value_name) + ">";
    std::string name =
        arg.long_name.empty() ? std::string("-") + arg.short_name : "--" + std::string(arg.long_name);
    if (!arg.is_flag()) name += " <" + std::string(arg.value_name) + ">";
    return name;
}

std::string usage_line(Table table, Path path, std::string_view bin_name) {
    const CommandRow& node = *path.back();
    std::string usage = command_name(path, bin_name) + " [OPTIONS]";
    for (const ArgSpec& arg : node.args) {
        if (!arg.positional()) continue;
        const std::string value_name(arg.value_name);
        // Required positionals are shown in angle brackets and optional ones in square brackets.
        usage += arg.required ? " <" + value_name + ">" : " [" + value_name + "]";
    }
    // A Group cannot run alone, so it shows <COMMAND>. Any other node with subcommands can, so it
    // shows [COMMAND].
    if (has_subcommands(table, node)) usage += node.kind == NodeKind::Group ? " <COMMAND>" : " [COMMAND]";
    return usage;
}

std::string render_help(Table table, Path path, std::string_view bin_name) {
    const CommandRow& node = *path.back();
    const bool is_root = path.size() == 1;

    std::vector<Row> commands;
    for (const CommandRow* sub : subcommands(table, node)) {
        commands.push_back({std::string(sub->name()), std::string(sub->about)});
    }
    // The help pseudo-command is listed only where real subcommands exist.
    if (!commands.empty()) {
        commands.push_back({std::string(help_subcommand_name), std::string(help_subcommand_about)});
    }

    std::vector<Row> arguments;
    std::vector<Row> options;
    auto add_option = [&](const ArgSpec& arg) {
        // Hidden arguments appear in no section.
        if (arg.hidden) return;
        if (arg.positional()) {
            arguments.push_back(
                {"<" + std::string(arg.value_name) + ">", std::string(arg.help) + annotations(arg)});
        } else {
            options.push_back({option_usage(arg), std::string(arg.help) + annotations(arg)});
        }
    };
    for (const ArgSpec& arg : node.args) add_option(arg);
    // The root's global options are also accepted below the root, so non-root nodes list them too.
    // At the root they are already among the node's own args.
    if (!is_root) {
        for (const ArgSpec* arg : global_args(table)) add_option(*arg);
    }
    options.push_back({"-h, --help", "Print help"});
    // Only the root lists --version, matching the parser, which accepts -V only there.
    if (is_root) options.push_back({"-V, --version", "Print version"});

    std::size_t width = 0;
    // One width across all three sections keeps the right column aligned over the whole screen.
    for (const auto* rows : {&commands, &arguments, &options}) {
        for (const Row& row : *rows) width = std::max(width, row.left.size());
    }
    for (Row& row : arguments) {
        // Leading spaces in an annotation-only cell would look odd.
        if (row.right.starts_with(' ')) row.right.erase(0, 1);
    }
    for (Row& row : options) {
        if (row.right.starts_with(' ')) row.right.erase(0, 1);
    }

    std::string out;
    // The about text, when present, comes first, followed by a blank line.
    if (!node.about.empty()) out += std::string(node.about) + "\n\n";
    out += "Usage: " + usage_line(table, path, bin_name) + "\n";
    write_section(out, "Commands", commands, width);
    write_section(out, "Arguments", arguments, width);
    write_section(out, "Options", options, width);
    return out;
}

std::string render_error(Table table, std::string_view message, Path path, std::string_view bin_name) {
    std::string out = "error: ";
    out += message;
    out += "\n\nUsage: " + usage_line(table, path, bin_name) + "\n\nFor more information, try '--help'.\n";
    return out;
}

}  // namespace quarn::cli
