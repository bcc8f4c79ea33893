#include "commands/config_init.hpp"

#include "support/output_capture.hpp"
#include "support/scoped_env.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace quarn::commands {
namespace {

using quarn::testing::OutputCapture;
using quarn::testing::read_file;
using quarn::testing::ScopedUserFolders;
using quarn::testing::TempFolder;
using quarn::testing::write_file;

// One run of `config init` fed `answers`: its result, the dialogue (the wizard's writer) and
// what went to standard output and standard error through the output layer.
struct InitRun {
    std::expected<void, ExitRequest> result;
    std::string dialogue;
    std::string out;
    std::string err;
};

InitRun run_init(const std::string& answers) {
    OutputCapture capture;
    std::istringstream in(answers);
    std::ostringstream dialogue;
    auto result = run_config_init(false, in, dialogue, false);
    return {result, dialogue.str(), capture.out(), capture.err()};
}

TEST(ConfigInit, SavesThenSummarisesOnStderr) {
    TempFolder temp;
    ScopedUserFolders user(temp, {.config = true});
    const auto path = temp / "config/quarn/config.toml";
    struct Case {
        const char* input;
        std::optional<std::string> profile;
    };
    for (const Case& c : {Case{"\nh\nk\n\ny\n", std::nullopt}, Case{"lab\nh\nk\n\ny\n", "lab"}}) {
        const InitRun run = run_init(c.input);
        EXPECT_TRUE(run.result);
        const std::string prefix = c.profile ? "quarn --profile lab" : "quarn";
        const std::string suffix = c.profile ? " (profile: lab)" : "";
        EXPECT_EQ(run.err, "\n  \u2714 Configuration saved to " + path.string() + suffix +
                                     "\n\n  Next steps:\n"
                                     "    " + prefix + " system health   # verify connectivity\n"
                                     "    " + prefix + " clients list   # list connected clients\n"
                                     "    " + prefix + " devices list   # list network devices\n"
                                     "    quarn completions zsh  # shell completions\n\n");
        EXPECT_TRUE(run.dialogue.ends_with("Save? (y/n): "));
        EXPECT_EQ(run.out, "");
    }
}

TEST(ConfigInit, FailuresAndRefusal) {
    TempFolder temp;
    {
        ScopedUserFolders user(temp, {});
        const InitRun run = run_init("");
        ASSERT_FALSE(run.result);
        EXPECT_EQ(run.result.error().code, 1);
        EXPECT_EQ(run.err, "Error: Could not determine config directory\n");
        EXPECT_EQ(run.dialogue, "");
    }
    ScopedUserFolders user(temp, {.config = true});
    {
        const InitRun run = run_init("\n");
        ASSERT_FALSE(run.result);
        EXPECT_EQ(run.result.error().code, 2);
        EXPECT_EQ(run.err, "Error: Host is required\n");
    }
    {
        write_file(temp / "config/quarn/config.toml", "host = \"keep\"\n");
        const InitRun run = run_init("\nh\nk\n\nn\n");
        EXPECT_TRUE(run.result);
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(run.dialogue.ends_with("Cancelled.\n"));
        EXPECT_EQ(read_file(temp / "config/quarn/config.toml"), "host = \"keep\"\n");
    }
}

}  // namespace
}  // namespace quarn::commands
