// The schema never describes what the parser refuses: every command path, every argument and
// every global option, used exactly as the document describes it, parses.
#include "schema/schema.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/parser.hpp"
#include "main/command_table.hpp"
#include "support/scoped_env.hpp"

namespace quarn::schema {
namespace {

using nlohmann::json;

// The parser reads the QUARN_ variables; run without them and put them back afterwards.
class SchemaAgainstParser : public ::testing::Test {
  protected:
    static std::expected<cli::ParsedCommand, cli::ParseError> parse(const std::vector<std::string>& words) {
        std::vector<std::string> argv{"quarn"};
        argv.insert(argv.end(), words.begin(), words.end());
        return cli::parse_command_line(command_table(), argv);
    }

    static std::string joined(const std::vector<std::string>& words) {
        std::string out = "quarn";
        for (const auto& w : words) out += " " + w;
        return out;
    }

  private:
    testing::ScopedQuarnEnv no_quarn_variables_;
};

std::vector<std::string> split_path(const std::string& path) {
    std::vector<std::string> words;
    std::istringstream in(path);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// A value an agent could pass for an argument: its default when it has one, else a value of its
// type. "bash" is valid text for every text argument, the shell name of `completions` included.
std::string sample_value(const json& arg) {
    if (arg.contains("default")) return arg.at("default").get<std::string>();
    return arg.at("type") == "integer" ? "1" : "bash";
}

bool is_option(const json& arg) { return arg.at("name").get<std::string>().starts_with("-"); }

TEST_F(SchemaAgainstParser, EveryCommandAndArgumentParses) {
    const json doc = build_schema(command_table());
    for (const json& record : doc.at("commands")) {
        const std::string path = record.at("name");
        SCOPED_TRACE(path);
        // The path with a value for each positional, in order (a positional may be optional,
        // but some options need it, like --live of `ports list`).
        std::vector<std::string> base = split_path(path);
        for (const json& arg : record.at("args")) {
            if (!is_option(arg)) base.push_back(sample_value(arg));
        }
        auto parsed = parse(base);
        EXPECT_TRUE(parsed) << joined(base) << "\n" << (parsed ? "" : parsed.error().text);

        // Each option alone on top of that, written as the record names it.
        for (const json& arg : record.at("args")) {
            if (!is_option(arg)) continue;
            std::vector<std::string> words = base;
            words.push_back(arg.at("name"));
            if (arg.at("type") != "boolean") words.push_back(sample_value(arg));
            auto with_option = parse(words);
            EXPECT_TRUE(with_option) << joined(words) << "\n"
                                     << (with_option ? "" : with_option.error().text);
        }

        // The positionals the record calls required are required by the parser too.
        std::vector<std::string> path_only = split_path(path);
        bool any_required = false;
        for (const json& arg : record.at("args")) {
            if (!is_option(arg) && arg.at("required") == true) any_required = true;
        }
        if (any_required) {
            auto missing = parse(path_only);
            EXPECT_FALSE(missing) << joined(path_only) << " parsed without its required arguments";
        }

        // And the parser really checks this path: an unknown option is refused there.
        std::vector<std::string> bogus = base;
        bogus.push_back("--no-such-option");
        auto refused = parse(bogus);
        ASSERT_FALSE(refused) << joined(bogus);
        EXPECT_EQ(refused.error().kind, cli::ParseErrorKind::Other) << refused.error().text;
    }
}

TEST_F(SchemaAgainstParser, EveryGlobalArgumentParsesAsDescribed) {
    const json doc = build_schema(command_table());
    for (const json& arg : doc.at("global_args")) {
        const std::string name = arg.at("name");
        SCOPED_TRACE(name);
        std::vector<std::string> option = split_path(name);  // "--host <HOST>" → "--host", "<HOST>"
        std::vector<std::vector<std::string>> forms;
        if (arg.contains("enum")) {
            for (const json& value : arg.at("enum")) forms.push_back({option[0], value});
        } else if (arg.at("type") == "boolean") {
            ASSERT_EQ(option.size(), 1u) << "a boolean option takes no value";
            forms.push_back({option[0]});
        } else {
            ASSERT_EQ(option.size(), 2u) << "a text option shows its value name";
            forms.push_back({option[0], "value"});
        }
        for (auto words : forms) {
            words.push_back("schema");
            auto parsed = parse(words);
            EXPECT_TRUE(parsed) << joined(words) << "\n" << (parsed ? "" : parsed.error().text);
        }
    }
}

TEST_F(SchemaAgainstParser, DescribesEveryLeafTheParserAccepts) {
    // Every leaf row is a command an agent can run, and the schema must have exactly those, in
    // the same order.
    std::vector<std::string> leaves;
    for (const cli::CommandRow& row : command_table()) {
        if (row.kind == cli::NodeKind::Leaf) leaves.emplace_back(row.path);
    }
    const json doc = build_schema(command_table());
    std::vector<std::string> described;
    for (const json& record : doc.at("commands")) described.push_back(record.at("name"));
    EXPECT_EQ(described, leaves);
}

}  // namespace
}  // namespace quarn::schema
