/*
 * Tests install_completions, which writes a shell's completion script into a folder chosen from
 * HOME and the XDG folders and reports to the given stream. ScopedUserFolders sets which of those
 * locations exist for a case, and InCurrentFolder moves the working folder so the fallback to '.'
 * lands in a temporary folder. The tests check the chosen path and message for bash, fish and zsh,
 * that a second install overwrites, the refusal for elvish and PowerShell, and the error text for
 * blocked paths. The last test has real bash, fish and zsh find the installed scripts on their
 * own.
 */
#include "cli/completions/install.hpp"

#include "main/command_table.hpp"

#include "cli/completions/scripts.hpp"
#include "support/run_process.hpp"
#include "support/scoped_env.hpp"

#include <gtest/gtest.h>
#include <unistd.h>
#include <sstream>

namespace quarn::config::completions {
namespace {

using quarn::testing::read_file;
using quarn::testing::run_shell;
using quarn::testing::ScopedUserFolders;
using quarn::testing::shell_quote;
using quarn::testing::TempFolder;
using quarn::testing::write_file;
namespace fs = std::filesystem;

// Runs the test body with the current folder moved into a temporary one.
class InCurrentFolder {
  public:
    // Changing the working folder affects the whole process, so the old one is saved and put back
    // on destruction.
    explicit InCurrentFolder(const fs::path& folder) : old_(fs::current_path()) { fs::current_path(folder); }
    ~InCurrentFolder() { fs::current_path(old_); }

  private:
    fs::path old_;
};

TEST(InstallCompletions, WritesToEachShellsPlaceWithItsMessages) {
    struct Case {
        const char* name;
        cli::Shell shell;
        bool home, xdg_config, xdg_data;
        std::string folder;  // relative to the temporary folder; "." for the current folder
        std::string file_name;
    };
    // The flags isolate one fallback step each: bash prefers XDG data, then HOME's .local/share,
    // then the current folder; fish prefers XDG config, then HOME's .config, then '.'; zsh uses
    // HOME's .zsh and otherwise '.', whatever the XDG flags say.
    const Case cases[] = {
        {"bash under XDG data", cli::Shell::Bash, true, true, true, "data/bash-completion/completions",
         "quarn"},
        {"bash under HOME", cli::Shell::Bash, true, true, false,
         "home/.local/share/bash-completion/completions", "quarn"},
        {"bash with nothing known", cli::Shell::Bash, false, true, false, ".", "quarn"},
        {"fish under XDG config", cli::Shell::Fish, true, true, true, "config/fish/completions",
         "quarn.fish"},
        {"fish under HOME", cli::Shell::Fish, true, false, true, "home/.config/fish/completions",
         "quarn.fish"},
        {"fish with nothing known", cli::Shell::Fish, false, false, true, ".", "quarn.fish"},
        {"zsh under HOME", cli::Shell::Zsh, true, true, true, "home/.zsh/completions", "_quarn"},
        {"zsh without HOME", cli::Shell::Zsh, false, true, true, ".", "_quarn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        fs::create_directory(temp / "cwd");
        // Declared after temp, so it restores the working folder before temp is destroyed.
        InCurrentFolder cwd(temp / "cwd");
        ScopedUserFolders user(temp, {.home = c.home, .config = c.xdg_config, .data = c.xdg_data});
        // '.' stays relative, so for bash with nothing known the message reads 'Installed bash
        // completions to ./quarn'.
        const fs::path folder = c.folder == "." ? fs::path(".") : temp / c.folder;
        const fs::path file = folder / c.file_name;
        const std::string name(cli::shell_word(c.shell));
        std::string expected = "Installed " + name + " completions to " + file.string() + "\n";
        // Only zsh needs its folder added to fpath by hand, so its message adds the lines to put
        // in ~/.zshrc.
        if (c.shell == cli::Shell::Zsh) {
            expected += "\nMake sure " + folder.string() +
                        " is in your fpath. Add to ~/.zshrc:\n"
                        "  fpath=(" +
                        folder.string() +
                        "  $fpath)\n"
                        "  autoload -Uz compinit && compinit\n";
        } else {
            expected += "\nCompletions will be loaded automatically on next login.\n";
        }
        for (int round = 0; round < 2; ++round) {  // installing again replaces the file
            // Round 1 first plants 'stale' at the target, so the install must replace an existing
            // file. A relative '.' target really lives in temp/cwd, the working folder set above.
            if (round == 1) write_file(c.folder == "." ? temp / "cwd" / c.file_name : file, "stale");
            std::ostringstream err;
            EXPECT_TRUE(install_completions(c.shell, command_table(), err));
            EXPECT_EQ(err.str(), expected);
            // The file must hold exactly what completion_script produces for the same shell and
            // table.
            EXPECT_EQ(read_file(c.folder == "." ? temp / "cwd" / c.file_name : file),
                      completion_script(c.shell, command_table()));
        }
    }
}

TEST(InstallCompletions, RefusalsAndFailures) {
    TempFolder temp;
    ScopedUserFolders user(temp, {.home = true});
    // Elvish and PowerShell are refused with code 1 and a hint to print the script instead.
    for (auto shell : {cli::Shell::Elvish, cli::Shell::PowerShell}) {
        std::ostringstream err;
        auto result = install_completions(shell, command_table(), err);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().code, 1);
        const std::string name(cli::shell_word(shell));
        EXPECT_EQ(err.str(), "--install is not supported for " + name + ". Use 'completions " + name +
                                 "' to print to stdout.\n");
    }
    // The refusals touch nothing: the temporary HOME does not even exist afterwards.
    EXPECT_FALSE(fs::exists(temp / "home"));

    // A plain file where the folder must go.
    write_file(temp / "home/.zsh", "not a folder");
    // With a plain file at .zsh the completions folder cannot be created; the message carries the
    // OS error text and its number.
    std::ostringstream blocked;
    auto result = install_completions(cli::Shell::Zsh, command_table(), blocked);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code, 1);
    EXPECT_EQ(blocked.str(), "Failed to create directory " + (temp / "home/.zsh/completions").string() +
                                 ": Not a directory (os error 20)\n");

    // A folder where the file must go.
    fs::create_directories(temp / "home/.config/fish/completions/quarn.fish");
    std::ostringstream no_file;
    // Here the target name is already a folder, so creating the file fails even though every
    // folder above it exists.
    result = install_completions(cli::Shell::Fish, command_table(), no_file);
    ASSERT_FALSE(result);
    EXPECT_EQ(no_file.str(), "Failed to create " +
                                 (temp / "home/.config/fish/completions/quarn.fish").string() +
                                 ": Is a directory (os error 21)\n");
}

TEST(InstallCompletions, EachShellFindsTheInstalledScriptByItself) {
    TempFolder temp;
    ScopedUserFolders user(temp, {.home = true, .config = true, .data = true});
    // One stream collects the messages of all three installs; only the return values are checked.
    std::ostringstream messages;
    for (auto shell : {cli::Shell::Bash, cli::Shell::Fish, cli::Shell::Zsh})
        ASSERT_TRUE(install_completions(shell, command_table(), messages));
    // fish and bash-completion look a command's completions up when it is on PATH.
    write_file(temp / "bin/quarn", "#!/bin/sh\n");
    // owner_all makes the stub executable, which a lookup on PATH requires.
    fs::permissions(temp / "bin/quarn", fs::perms::owner_all);
    // The temporary bin folder goes first on PATH; "$PATH" is left for the running shell to
    // expand.
    const std::string env = "PATH=" + shell_quote((temp / "bin").string()) + ":\"$PATH\" ";

    auto bash =
        run_shell(env + "bash --norc --noprofile -c " +
                  shell_quote("source /usr/share/bash-completion/bash_completion; __load_completion quarn; "
                              "complete -p quarn") +
                  " 2>&1");
    // bash-completion's loader must find the installed file by itself; complete -p then shows
    // _quarn bound to quarn.
    EXPECT_EQ(bash.out, "complete -F _quarn quarn\n");

    auto fish = run_shell(env + "fish -c " + shell_quote("complete -C 'quarn dev'") + " 2>&1");
    // fish prints each candidate followed by a tab and its description.
    EXPECT_EQ(fish.out, "devices\tManage network devices\n");

    // zsh is pointed at the installed folder through fpath; compinit -u takes the folder without
    // the insecure-folder prompt and -D skips writing a dump file.
    auto zsh = run_shell("zsh -f -c " +
                         shell_quote("fpath=(" + (temp / "home/.zsh/completions").string() +
                                     " $fpath); autoload -Uz compinit && compinit -u -D && "
                                     "print -r -- $_comps[quarn]") +
                         " 2>&1");
    EXPECT_EQ(zsh.out, "_quarn\n");
}

}  // namespace
}  // namespace quarn::config::completions
