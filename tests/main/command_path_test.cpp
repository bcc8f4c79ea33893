/*
 * Checks that command_path turns a parsed command back into the space-joined names of its tree
 * path, and that fields_option gives the --fields text only when one was passed. The first test
 * builds an argv for each leaf found by walking command_tree, so a new leaf is covered by itself
 * but changes the expected count.
 */
#include "main/command_path.hpp"

#include <gtest/gtest.h>

#include "main/parse_cli.hpp"

namespace quarn::cli {
namespace {

// The alternatives of the records follow the tree's order: every leaf parses back to its path.
TEST(CommandPath, EveryLeafParsesBackToItsPath) {
    std::size_t leaves = 0;
    walk_commands(command_tree(), [&](const CommandNode& node, std::span<const std::string_view> path) {
        // Nodes with subcommands are skipped; only leaves are parsed.
        if (!node.subcommands.empty()) return;
        std::vector<std::string> argv{"quarn"};
        std::string joined;
        for (std::string_view name : path) {
            argv.emplace_back(name);
            joined += (joined.empty() ? "" : " ") + std::string(name);
        }
        // Fill the required positionals with values every type accepts.
        for (const ArgSpec& arg : node.args) {
            // ShellName gets "bash" and every other required positional gets "1", so a new value
            // type that refuses "1" would make this parse fail.
            if (arg.positional() && arg.required) argv.push_back(arg.type == ValueType::ShellName ? "bash" : "1");
        }
        auto cli = parse_cli(argv);
        ASSERT_TRUE(cli.has_value()) << joined << ": " << cli.error().text;
        EXPECT_EQ(command_path(cli->command), joined);
        ++leaves;
    });
    EXPECT_EQ(leaves, 36u);
}

TEST(CommandPath, NetworksAloneAndFieldsOption) {
    auto networks = parse_cli(std::vector<std::string>{"quarn", "networks"});
    ASSERT_TRUE(networks.has_value());
    EXPECT_EQ(command_path(networks->command), "networks");
    EXPECT_FALSE(fields_option(networks->command));

    auto events = parse_cli(std::vector<std::string>{"quarn", "events", "list", "--fields", "a,b"});
    ASSERT_TRUE(events.has_value());
    EXPECT_EQ(fields_option(events->command), "a,b");
    auto find = parse_cli(std::vector<std::string>{"quarn", "ports", "find", "x", "--fields", "port"});
    ASSERT_TRUE(find.has_value());
    EXPECT_EQ(fields_option(find->command), "port");
}

}  // namespace
}  // namespace quarn::cli
