/*
 * Exercises the completions command in four outcomes: printing a shell script to stdout,
 * installing it under the user's home, refusing installation for PowerShell with exit code 1, and
 * reporting a WriteError when stdout cannot be written.
 */
#include "commands/tools/completions.hpp"

#include "main/command_table.hpp"

#include "cli/completions/scripts.hpp"
#include "support/output_capture.hpp"
#include "support/scoped_env.hpp"

#include <gtest/gtest.h>

namespace quarn::commands {
namespace {

using quarn::testing::CaptureOptions;
using quarn::testing::OutputCapture;
using quarn::testing::ScopedUserFolders;
using quarn::testing::TempFolder;

TEST(CompletionsCommand, PrintsOrInstalls) {
    {
        OutputCapture capture;
        // Printing must match the generated script byte for byte; with the second argument false
        // the script is printed rather than installed.
        EXPECT_TRUE(run_completions(cli::Shell::Zsh, false, command_table()));
        EXPECT_EQ(capture.out(), config::completions::completion_script(cli::Shell::Zsh, command_table()));
        EXPECT_TRUE(capture.out().starts_with("#compdef quarn\n"));
        EXPECT_EQ(capture.err(), "");
    }
    {
        TempFolder temp;
        // HOME points into the temporary folder, so the installed file lands at
        // home/.zsh/completions/_quarn inside it; the confirmation goes to stderr and stdout stays
        // empty.
        ScopedUserFolders user(temp, {.home = true});
        OutputCapture capture;
        EXPECT_TRUE(run_completions(cli::Shell::Zsh, true, command_table()));
        EXPECT_EQ(capture.out(), "");
        EXPECT_TRUE(capture.err().starts_with("Installed zsh completions to " +
                                              (temp / "home/.zsh/completions/_quarn").string()));
    }
    {
        OutputCapture capture;
        auto refused = run_completions(cli::Shell::PowerShell, true, command_table());
        ASSERT_FALSE(refused);
        // The refusal comes back as an ExitRequest carrying code 1, not as a WriteError, and its
        // message points the user to printing instead.
        ASSERT_TRUE(std::holds_alternative<ExitRequest>(refused.error()));
        EXPECT_EQ(std::get<ExitRequest>(refused.error()).code, 1);
        EXPECT_EQ(
            capture.err(),
            "--install is not supported for powershell. Use 'completions powershell' to print to stdout.\n");
    }
    {
        OutputCapture capture(CaptureOptions{.fail_stdout = true});
        auto failed = run_completions(cli::Shell::Bash, false, command_table());
        ASSERT_FALSE(failed);
        EXPECT_TRUE(std::holds_alternative<WriteError>(failed.error()));
    }
}

}  // namespace
}  // namespace quarn::commands
