/*
 * Lookup helpers on command nodes, the one cached tree and a depth-first walk over it. The tree is
 * built from the command table on first use and then only read, so the pointers and references the
 * lookups hand out stay valid for the rest of the program.
 */
#include "main/command_tree.hpp"

#include <algorithm>

#include "main/command_table.hpp"

namespace quarn::cli {

const ArgSpec* CommandNode::find_arg(std::string_view id) const {
    auto it = std::ranges::find(args, id, &ArgSpec::id);
    return it == args.end() ? nullptr : &*it;
}

const CommandNode* CommandNode::find_subcommand(std::string_view name_or_alias) const {
    for (const CommandNode& sub : subcommands) {
        // Subcommands are tried in definition order, each by its name and then its aliases; the
        // first match is returned, null when none matches.
        if (sub.name == name_or_alias || std::ranges::find(sub.aliases, name_or_alias) != sub.aliases.end()) {
            return &sub;
        }
    }
    return nullptr;
}

const CommandNode& command_tree() {
    static const CommandNode tree = build_command_table();
    return tree;
}

std::vector<const ArgSpec*> global_args(const CommandNode& root) {
    std::vector<const ArgSpec*> out;
    for (const ArgSpec& arg : root.args) {
        // The pointers point into root.args and stay valid only while root does.
        if (arg.global) out.push_back(&arg);
    }
    return out;
}

namespace {

void walk(const CommandNode& node, std::vector<std::string_view>& path, const CommandVisitor& visit) {
    for (const CommandNode& sub : node.subcommands) {
        // Each node is visited before its children with its own name already on the path; pop_back
        // restores the parent's path before the next sibling.
        path.push_back(sub.name);
        visit(sub, path);
        walk(sub, path, visit);
        path.pop_back();
    }
}

}  // namespace

void walk_commands(const CommandNode& root, const CommandVisitor& visit) {
    std::vector<std::string_view> path;
    walk(root, path, visit);
}

}  // namespace quarn::cli
