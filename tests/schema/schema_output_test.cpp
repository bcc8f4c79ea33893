// `quarn schema` through the real binary: the same bytes whatever the output options and
// whether standard output is a pipe or a terminal, exit 0, with no configuration at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/config_home.hpp"
#include "support/run_process.hpp"
#include "support/scoped_env.hpp"

namespace quarn {
namespace {

using testing::ProcessResult;
using Stdout = testing::StdoutMode;

// Each test runs quarn with an empty home of its own: no configuration file anywhere.
class SchemaCommand : public ::testing::Test {
  protected:
    ProcessResult run(const std::vector<std::string>& args, Stdout kind = Stdout::Pipe) {
        return home_.run(args, {.stdout_mode = kind});
    }

    testing::ConfigHome home_;
};

TEST_F(SchemaCommand, SameDocumentInEveryOutputModeOnPipeAndTerminal) {
    const ProcessResult reference = run({"schema"});
    ASSERT_EQ(reference.exit_code, 0) << reference.err;
    EXPECT_EQ(reference.err, "");
    ASSERT_FALSE(reference.out.empty());
    EXPECT_EQ(reference.out.back(), '\n');
    auto doc = nlohmann::json::parse(reference.out);
    EXPECT_EQ(doc.at("commands").size(), 36u);
    // Pretty form: two-space indentation, one key a line.
    EXPECT_TRUE(reference.out.starts_with("{\n  \"clispec\": \"0.3\",\n")) << reference.out.substr(0, 80);

    const std::vector<std::vector<std::string>> variants{
        {"schema"},
        {"--json", "schema"},
        {"schema", "--json"},
        {"-o", "text", "schema"},
        {"schema", "-o", "json"},
        {"--output", "auto", "schema"},
        {"--quiet", "schema"},
        {"schema", "--quiet", "--yes", "-o", "text"},
    };
    for (bool terminal : {false, true}) {
        for (const auto& args : variants) {
            std::string label = terminal ? "terminal:" : "pipe:";
            for (const auto& a : args) label += " " + a;
            ProcessResult r = run(args, terminal ? Stdout::Terminal : Stdout::Pipe);
            EXPECT_EQ(r.stdout_terminal, terminal) << label;
            EXPECT_EQ(r.exit_code, 0) << label << "\n" << r.err;
            EXPECT_EQ(r.err, "") << label;
            EXPECT_TRUE(r.out == reference.out) << label << ": output differs";
        }
    }
}

TEST_F(SchemaCommand, NeedsNoConfigurationEvenABrokenOne) {
    const ProcessResult reference = run({"schema"});
    home_.write_config("host = [unterminated\n");
    ProcessResult r = run({"--profile", "missing", "schema"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.out == reference.out);
}

TEST_F(SchemaCommand, ClosedStandardOutputIsAGeneralError) {
    ProcessResult r = run({"schema"}, Stdout::ClosedPipe);
    EXPECT_EQ(r.exit_code, 1);
    auto error = nlohmann::json::parse(r.err);
    EXPECT_EQ(error.at("error").at("kind"), "general_error");
}

TEST_F(SchemaCommand, TakesNoArguments) {
    ProcessResult r = run({"schema", "extra"});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace quarn
