/*
 * Pins the shape of the command tree and the value parsers it uses: the order and count of leaves
 * from walk_commands, the consistency of each node's argument specs, the global arguments, the top
 * alias, and strict number and list parsing.
 */
#include "main/command_tree.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "main/value_types.hpp"

namespace quarn::cli {
namespace {

// Joins with single spaces, so {"protect", "cameras", "list"} gives "protect cameras list".
std::string joined(std::span<const std::string_view> path) {
    std::string out;
    for (std::string_view name : path) out += (out.empty() ? "" : " ") + std::string(name);
    return out;
}

TEST(CommandTree, WalkVisitsEveryLeafInDefinitionOrder) {
    std::vector<std::string> leaves;
    walk_commands(command_tree(), [&](const CommandNode& node, std::span<const std::string_view> path) {
        if (node.subcommands.empty()) leaves.push_back(joined(path));
    });
    // Adding, removing or reordering a leaf moves these indices, so the count and sampled
    // positions must follow the tree.
    ASSERT_EQ(leaves.size(), 36u);
    EXPECT_EQ(leaves.front(), "clients list");
    EXPECT_EQ(leaves[13], "networks list");
    EXPECT_EQ(leaves[25], "protect cameras list");
    EXPECT_EQ(leaves.back(), "tui");
}

// Every default is stored as text and must read through the argument's own value type, and
// every relation must name an argument of the same node.
TEST(CommandTree, DefaultsParseAndRelationsResolve) {
    auto check = [](const CommandNode& node) {
        std::set<std::string> ids;
        for (const ArgSpec& arg : node.args) {
            // Ids must be unique within a node, since conflicts and needs name other arguments by
            // id.
            EXPECT_TRUE(ids.insert(arg.id).second) << node.name << " " << arg.id;
            if (arg.default_value) {
                EXPECT_TRUE(check_value(arg.type, *arg.default_value).has_value()) << arg.id;
            }
            // An argument is a flag exactly when it has no value name.
            EXPECT_EQ(arg.is_flag(), arg.value_name.empty()) << arg.id;
            for (const auto* list : {&arg.conflicts, &arg.needs}) {
                for (const std::string& other : *list) EXPECT_NE(node.find_arg(other), nullptr) << other;
            }
        }
    };
    check(command_tree());
    walk_commands(command_tree(), [&](const CommandNode& node, auto) { check(node); });
}

TEST(CommandTree, GlobalArgsAndAliases) {
    std::vector<std::string> globals;
    for (const ArgSpec* arg : global_args(command_tree())) globals.push_back(arg->id);
    EXPECT_EQ(globals, (std::vector<std::string>{"output", "json", "quiet", "yes"}));
    const CommandNode* tui = command_tree().find_subcommand("top");
    ASSERT_NE(tui, nullptr);
    EXPECT_EQ(tui->name, "tui");
}

TEST(ValueTypes, StrictUnsignedAndPortNumbers) {
    EXPECT_EQ(parse_unsigned("+5"), 5u);
    EXPECT_EQ(parse_unsigned("007"), 7u);
    // Only ASCII digits with an optional leading plus are taken; signs, hex, decimals, blanks,
    // other digits and 18446744073709551616 (2^64, one past the largest value) are refused.
    for (const char* bad : {"", "+", "-1", "-0", "0x10", "1.5", " 1", "1 ", "18446744073709551616", "١"}) {
        EXPECT_FALSE(parse_unsigned(bad).has_value()) << bad;
    }
    // Looser than parse_unsigned: "-0" reads as zero and 4294967295 (2^32 - 1) is accepted, while
    // 4294967296 and exponents are refused.
    EXPECT_EQ(parse_port_number("-0"), 0u);
    EXPECT_EQ(parse_port_number("+4294967295"), 4294967295u);
    for (const char* bad : {"", "-1", "4294967296", "99999999999999999999999", "1e3"}) {
        EXPECT_FALSE(parse_port_number(bad).has_value()) << bad;
    }
    // Empty items are kept, so a trailing comma adds an empty string and empty input gives one
    // empty item.
    EXPECT_EQ(split_list("a,,b,"), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(split_list(""), (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace quarn::cli
