/*
 * Derives a parsed command's name path and its --fields value by recursing through the nested
 * command records at compile time. Both walks look for a `command` member: a variant is followed
 * into its active alternative, an optional one only when set, and a record without one ends the
 * walk. The path walk also steps down the command tree in parallel, taking each name from the node
 * at the variant's index.
 */
#include "main/command_path.hpp"

#include <type_traits>

#include "main/command_tree.hpp"

namespace quarn::cli {
namespace {

// Tells an optional `command` member from a variant one, so the networks record is stepped through
// without using up a tree level.
template <class T>
struct is_optional : std::false_type {};
template <class T>
struct is_optional<std::optional<T>> : std::true_type {};

template <class T>
concept HasCommand = requires(const T& value) { value.command; };

template <class T>
concept HasFields = requires(const T& value) { value.fields; };

// A record with a `command` variant chooses a subcommand of `node` by its alternative's index;
// an optional one (networks) continues on the same node when present; a leaf record ends it.
template <class T>
void descend(const CommandNode& node, const T& value, std::string& path) {
    if constexpr (HasCommand<T>) {
        using Member = std::remove_cvref_t<decltype(value.command)>;
        if constexpr (is_optional<Member>::value) {
            if (value.command) descend(node, *value.command, path);
        } else {
            // The alternative's index picks the node, e.g. PortsCommand::Find is index 2, so the
            // ports node's third subcommand names it; at() throws std::out_of_range if the node
            // has fewer subcommands.
            const CommandNode& sub = node.subcommands.at(value.command.index());
            path += (path.empty() ? "" : " ") + sub.name;
            std::visit([&](const auto& alternative) { descend(sub, alternative, path); }, value.command);
        }
    }
}

template <class T>
void find_fields(const T& value, std::optional<std::string>& out) {
    // A record with `fields` supplies it directly, even when it holds no value; a record with
    // neither member leaves out unchanged.
    if constexpr (HasFields<T>) {
        out = value.fields;
    } else if constexpr (HasCommand<T>) {
        using Member = std::remove_cvref_t<decltype(value.command)>;
        if constexpr (is_optional<Member>::value) {
            if (value.command) find_fields(*value.command, out);
        } else {
            std::visit([&](const auto& alternative) { find_fields(alternative, out); }, value.command);
        }
    }
}

}  // namespace

std::string command_path(const Commands& command) {
    std::string path;
    descend(command_tree(), command, path);
    return path;
}

std::optional<std::string> fields_option(const Commands& command) {
    std::optional<std::string> out;
    find_fields(command, out);
    return out;
}

}  // namespace quarn::cli
