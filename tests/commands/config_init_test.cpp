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

TEST(ConfigInit, SavesThenSummarisesOnStderr) {
    TempFolder temp;
    ScopedUserFolders user(temp, {.config = true});
    const auto path = temp / "config/quarn/config.toml";
    struct Case {
        const char* input;
        std::optional<std::string> profile;
    };
    for (const Case& c : {Case{"\nh\nk\n\ny\n", std::nullopt}, Case{"lab\nh\nk\n\ny\n", "lab"}}) {
        OutputCapture capture;
        std::istringstream in(c.input);
        std::ostringstream out;
        EXPECT_TRUE(run_config_init(false, in, out, false));
        const std::string prefix = c.profile ? "quarn --profile lab" : "quarn";
        const std::string suffix = c.profile ? " (profile: lab)" : "";
        EXPECT_EQ(capture.err(), "\n  \u2714 Configuration saved to " + path.string() + suffix +
                                     "\n\n  Next steps:\n"
                                     "    " + prefix + " system health   # verify connectivity\n"
                                     "    " + prefix + " clients list   # list connected clients\n"
                                     "    " + prefix + " devices list   # list network devices\n"
                                     "    quarn completions zsh  # shell completions\n\n");
        EXPECT_TRUE(out.str().ends_with("Save? (y/n): "));
        EXPECT_EQ(capture.out(), "");
    }
}

TEST(ConfigInit, FailuresAndRefusal) {
    TempFolder temp;
    {
        ScopedUserFolders user(temp, {});
        OutputCapture capture;
        std::istringstream in("");
        std::ostringstream out;
        auto result = run_config_init(false, in, out, false);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().code, 1);
        EXPECT_EQ(capture.err(), "Error: Could not determine config directory\n");
        EXPECT_EQ(out.str(), "");
    }
    ScopedUserFolders user(temp, {.config = true});
    {
        OutputCapture capture;
        std::istringstream in("\n");
        std::ostringstream out;
        auto result = run_config_init(false, in, out, false);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().code, 2);
        EXPECT_EQ(capture.err(), "Error: Host is required\n");
    }
    {
        write_file(temp / "config/quarn/config.toml", "host = \"keep\"\n");
        OutputCapture capture;
        std::istringstream in("\nh\nk\n\nn\n");
        std::ostringstream out;
        EXPECT_TRUE(run_config_init(false, in, out, false));
        EXPECT_EQ(capture.err(), "");
        EXPECT_TRUE(out.str().ends_with("Cancelled.\n"));
        EXPECT_EQ(read_file(temp / "config/quarn/config.toml"), "host = \"keep\"\n");
    }
}

}  // namespace
}  // namespace quarn::commands
