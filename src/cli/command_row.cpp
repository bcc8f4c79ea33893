/*
 * Implements the row queries by linear scans over the args or the table: an argument by id, a row
 * by exact path, and a node's children, meaning rows whose parent path equals the node's path.
 * fill_options copies parsed values into a handler's options record through each argument's store
 * function.
 */
#include "cli/command_row.hpp"

#include <algorithm>

namespace quarn::cli {

namespace detail {

[[noreturn]] void bad_stored_value(std::string_view value) {
    throw std::logic_error("command line value does not read: " + std::string(value));
}

}  // namespace detail

const ArgSpec* CommandRow::find_arg(std::string_view id) const {
    auto it = std::ranges::find(args, id, &ArgSpec::id);
    return it == args.end() ? nullptr : &*it;
}

// Stops at the shorter span. An argument with no store function, or with no matched value, leaves
// its member as the record's default.
void fill_options(std::span<const ArgSpec> args, std::span<const ArgValue> values, void* options) {
    for (std::size_t i = 0; i < args.size() && i < values.size(); ++i) {
        if (args[i].store != nullptr && values[i]) args[i].store(options, *values[i]);
    }
}

std::optional<FieldList> selectable_fields(const CommandRow& row) {
    const bool takes_fields =
        std::ranges::any_of(row.args, [](const ArgSpec& arg) { return arg.role == ArgRole::FieldSelection; });
    return takes_fields ? row.schema.output_fields : std::nullopt;
}

// Precondition: the table holds a row whose path is "". The result of find_row is dereferenced
// unchecked.
const CommandRow& root_row(Table table) { return *find_row(table, ""); }

const CommandRow* find_row(Table table, std::string_view path) {
    auto it = std::ranges::find(table, path, &CommandRow::path);
    return it == table.end() ? nullptr : &*it;
}

namespace {

// The root is excluded because its parent_path "" equals its own path "", which would make it a
// child of itself.
bool is_child(const CommandRow& node, const CommandRow& row) {
    return !row.is_root() && row.parent_path() == node.path;
}

}  // namespace

std::vector<const CommandRow*> subcommands(Table table, const CommandRow& node) {
    std::vector<const CommandRow*> out;
    for (const CommandRow& row : table) {
        if (is_child(node, row)) out.push_back(&row);
    }
    return out;
}

const CommandRow* find_subcommand(Table table, const CommandRow& node, std::string_view name_or_alias) {
    for (const CommandRow& row : table) {
        if (is_child(node, row) &&
            (row.name() == name_or_alias || (!row.alias.empty() && row.alias == name_or_alias))) {
            return &row;
        }
    }
    return nullptr;
}

bool has_subcommands(Table table, const CommandRow& node) {
    return std::ranges::any_of(table, [&](const CommandRow& row) { return is_child(node, row); });
}

std::vector<const ArgSpec*> global_args(Table table) {
    std::vector<const ArgSpec*> out;
    for (const ArgSpec& arg : root_row(table).args) {
        if (arg.global) out.push_back(&arg);
    }
    return out;
}

}  // namespace quarn::cli
