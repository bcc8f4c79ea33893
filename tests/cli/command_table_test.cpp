/*
 * Checks the command table both as data and through the parser. For each row it requires unique
 * argument ids and option names, with the global options counted on every row but the root.
 * Defaults must pass check_value for the argument's type, each argument needs a store, and
 * conflict or need relations must name an argument of that same row. The rows must form one tree
 * whose root is the first row, with handlers exactly on leaves, and each leaf must parse back to
 * its own row. The last test pins the number parsers and split_list that option values go through.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "cli/parser.hpp"
#include "cli/value_types.hpp"
#include "main/command_table.hpp"

namespace quarn::cli {
namespace {

// Every default is stored as text and must read through the argument's own value type, every
// relation must name an argument of the same row, ids and option names are unique per row
// (the global ones included), and only flags have no value name.
TEST(CommandTable, DefaultsParseAndRelationsResolve) {
    const Table table = quarn::command_table();
    for (const CommandRow& row : table) {
        SCOPED_TRACE(std::string(row.path));
        std::set<std::string_view> ids;
        std::set<std::string_view> longs;
        // Starts with 'h' so an argument that tries to take -h fails the insert below; -h belongs
        // to help.
        std::set<char> shorts{'h'};
        // Rows below the root also accept the global options, so their names are preloaded here
        // and a row option reusing one fails the uniqueness check; the root's own arguments are
        // checked only by the loop below.
        if (!row.is_root()) {
            for (const ArgSpec* arg : global_args(table)) {
                longs.insert(arg->long_name);
                if (arg->short_name != 0) shorts.insert(arg->short_name);
            }
        }
        for (const ArgSpec& arg : row.args) {
            // insert(...).second is false when the key was already in the set, which is how a
            // repeated id, long name or short name is caught.
            EXPECT_TRUE(ids.insert(arg.id).second) << arg.id;
            if (!arg.long_name.empty()) {
                EXPECT_TRUE(longs.insert(arg.long_name).second) << arg.long_name;
            }
            if (arg.short_name != 0) {
                EXPECT_TRUE(shorts.insert(arg.short_name).second) << arg.short_name;
            }
            if (arg.default_value) {
                EXPECT_TRUE(check_value(arg.type, *arg.default_value).has_value()) << arg.id;
            }
            // Comparing the two booleans checks both ways: a flag must have no value name and a
            // value-taking argument must have one.
            EXPECT_EQ(arg.is_flag(), arg.value_name.empty()) << arg.id;
            EXPECT_NE(arg.store, nullptr) << arg.id;
            // Both relations are looked up on this row only, so a name that belongs to another
            // row, or is misspelled, fails; an empty string means the relation is unused.
            for (std::string_view other : {arg.conflicts_with, arg.needs}) {
                if (!other.empty()) {
                    EXPECT_NE(row.find_arg(other), nullptr) << other;
                }
            }
        }
    }
}

// Every row but the root sits below a row of the table, leaves have handlers and groups have
// subcommands; paths and aliases are unique among their siblings.
TEST(CommandTable, RowsFormOneTree) {
    const Table table = quarn::command_table();
    std::set<std::string_view> paths;
    for (const CommandRow& row : table) {
        SCOPED_TRACE(std::string(row.path));
        EXPECT_TRUE(paths.insert(row.path).second);
        if (!row.is_root()) {
            // parent_path of each row must itself be a row, so no level of a path can be skipped.
            EXPECT_NE(find_row(table, row.parent_path()), nullptr);
        }
        // Leaf status must match both having a run handler and having no subcommands.
        EXPECT_EQ(row.kind == NodeKind::Leaf, row.run != nullptr);
        EXPECT_EQ(row.kind == NodeKind::Leaf, !has_subcommands(table, row));
        // An alias may not equal any row's path, so typing it cannot be read two ways.
        if (!row.alias.empty()) {
            EXPECT_EQ(find_row(table, row.alias), nullptr);
        }
    }
    EXPECT_TRUE(root_row(table).is_root());
    // root_row must be the table's first element, not merely some row that is a root.
    EXPECT_EQ(&root_row(table), &table.front());
}

TEST(CommandTable, GlobalArgsAndAliases) {
    const Table table = quarn::command_table();
    std::vector<std::string_view> globals;
    for (const ArgSpec* arg : global_args(table)) globals.push_back(arg->id);
    // Exactly these four are global, in table order; the parser tests accept only these four after
    // a subcommand.
    EXPECT_EQ(globals, (std::vector<std::string_view>{"output", "json", "quiet", "yes"}));
    // Looking up 'top' under the root yields the row whose path is 'tui', so the alias leads to
    // the real row.
    const CommandRow* tui = find_subcommand(table, root_row(table), "top");
    ASSERT_NE(tui, nullptr);
    EXPECT_EQ(tui->path, "tui");
}

// Every leaf, given its required positionals, parses back to its own row; the count comes
// from the table itself.
TEST(CommandTable, EveryLeafParsesBackToItsRow) {
    const Table table = quarn::command_table();
    std::size_t leaves = 0;
    for (const CommandRow& row : table) {
        if (row.kind != NodeKind::Leaf) continue;
        std::vector<std::string> argv{"quarn"};
        // Splits the path on spaces: find gives npos after the last word, min clamps it to size,
        // and at = size + 1 ends the loop. 'protect rtsps create' (20 chars) yields protect
        // (0..7), rtsps (8..13) and create (14..20), then at becomes 21.
        for (std::size_t at = 0; at <= row.path.size();) {
            std::size_t space = std::min(row.path.find(' ', at), row.path.size());
            argv.emplace_back(row.path.substr(at, space - at));
            at = space + 1;
        }
        // Fill the required positionals with values every type accepts.
        for (const ArgSpec& arg : row.args) {
            // A ShellName value must be one of the listed shell words, so '1' would be refused
            // there.
            if (arg.positional() && arg.required)
                argv.push_back(arg.type == ValueType::ShellName ? "bash" : "1");
        }
        auto parsed = parse_command_line(table, argv);
        ASSERT_TRUE(parsed.has_value()) << row.path << ": " << parsed.error().text;
        // The parser must hand back a pointer into the table it was given, not to an equal row
        // elsewhere.
        EXPECT_EQ(parsed->row, &row);
        // values holds one entry per argument of the row even though only the required positionals
        // were typed.
        EXPECT_EQ(parsed->values.size(), row.args.size());
        ++leaves;
    }
    // The projection on kind counts leaves independently of the loop; EXPECT_GT keeps an empty
    // table from passing.
    EXPECT_EQ(leaves, static_cast<std::size_t>(std::ranges::count(table, NodeKind::Leaf, &CommandRow::kind)));
    EXPECT_GT(leaves, 0u);
}

TEST(CommandTable, NetworksAloneAndFieldsOption) {
    const Table table = quarn::command_table();
    // A bare 'networks' resolves to 'networks list' instead of answering with help, and without
    // --fields fields_text() holds nothing.
    auto networks = parse_command_line(table, std::vector<std::string>{"quarn", "networks"});
    ASSERT_TRUE(networks.has_value());
    EXPECT_EQ(networks->row->path, "networks list");
    EXPECT_FALSE(networks->fields_text());

    auto events =
        parse_command_line(table, std::vector<std::string>{"quarn", "events", "list", "--fields", "a,b"});
    ASSERT_TRUE(events.has_value());
    EXPECT_EQ(events->fields_text(), "a,b");
    auto find = parse_command_line(
        table, std::vector<std::string>{"quarn", "ports", "find", "x", "--fields", "port"});
    ASSERT_TRUE(find.has_value());
    EXPECT_EQ(find->fields_text(), "port");
}

TEST(ValueTypes, StrictUnsignedAndPortNumbers) {
    // A leading '+' and leading zeros are accepted; any '-', even on zero, is not, nor are hex,
    // decimals, spaces, a value one past the unsigned 64-bit maximum or the last, non-ASCII entry.
    EXPECT_EQ(parse_unsigned("+5"), 5u);
    EXPECT_EQ(parse_unsigned("007"), 7u);
    for (const char* bad : {"", "+", "-1", "-0", "0x10", "1.5", " 1", "1 ", "18446744073709551616", "١"}) {
        EXPECT_FALSE(parse_unsigned(bad).has_value()) << bad;
    }
    // The port parser is looser about signs: '-0' reads as 0, and the range ends at 4294967295, so
    // one more fails, as does an exponent.
    EXPECT_EQ(parse_port_number("-0"), 0u);
    EXPECT_EQ(parse_port_number("+4294967295"), 4294967295u);
    for (const char* bad : {"", "-1", "4294967296", "99999999999999999999999", "1e3"}) {
        EXPECT_FALSE(parse_port_number(bad).has_value()) << bad;
    }
    // Empty pieces are kept, a trailing one included, and an empty input gives one empty piece
    // rather than none.
    EXPECT_EQ(split_list("a,,b,"), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(split_list(""), (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace quarn::cli
