/*
 * Generates each shell's completion script from the command table and runs it in that shell to see
 * what it offers for one shared list of partly typed command lines. Output from any shell goes
 * through lines_of, which reduces it to a set of words, so order and fish's descriptions don't
 * matter. Bash and zsh are driven by setting their completion variables and calling _quarn
 * directly, fish through complete -C, and elvish by binding its completer to a variable. zsh is
 * also loaded through compinit and typed at in a tmux session; the PowerShell script is only
 * searched as text.
 */
#include "cli/completions/scripts.hpp"

#include "main/command_table.hpp"

#include "support/run_process.hpp"
#include "support/scoped_env.hpp"
#include "support/tmux_session.hpp"

#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <sstream>

namespace quarn::config::completions {
namespace {

using quarn::testing::run_shell;
using quarn::testing::shell_quote;
using quarn::testing::TempFolder;
using quarn::testing::write_file;
using Words = std::set<std::string>;

// Cuts each line at its first tab and keeps the non-empty ones that start with prefix; an empty
// prefix keeps all. For 'devices\tManage network devices' with prefix 'dev' the set gets
// 'devices'.
Words lines_of(const std::string& text, const std::string& prefix = "") {
    Words words;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('\t'));  // fish appends "\tdescription"
        if (!line.empty() && line.starts_with(prefix)) words.insert(line);
    }
    return words;
}

// The command lines every shell is asked to complete, and what each must offer.
struct Expectation {
    // A last word of "" asks for a fresh word, as after a typed space; each shell gets the words
    // in its own form.
    std::vector<std::string> words;  // the typed words; the last one is being completed
    Words offered;
};

const Words kDevicesSubcommands = {"list", "show", "restart", "locate", "ports", "upgrade", "help"};
const Words kShells = {"bash", "elvish", "fish", "powershell", "zsh"};
// Only the globals allowed after a subcommand appear: --json is hidden, and connection options
// such as --host are accepted only before the subcommand, so neither is offered.
const Words kClientsListOptions = {"--wired",  "--wireless", "--name",  "--watch", "--limit", "--offset",
                                   "--fields", "--output",   "--quiet", "--yes",   "--help"};

const std::vector<Expectation>& expectations() {
    // Besides plain subcommands and options, the list covers option values (-o, --output j), a
    // global option with its value before the subcommand, the tui row reached through its alias,
    // and a path three levels deep.
    static const std::vector<Expectation> cases = {
        {{"quarn", "dev"}, {"devices"}},
        {{"quarn", "devices", ""}, kDevicesSubcommands},
        {{"quarn", "completions", ""}, kShells},
        {{"quarn", "clients", "list", "--"}, kClientsListOptions},
        {{"quarn", "-o", ""}, {"auto", "text", "json"}},
        {{"quarn", "devices", "list", "--output", "j"}, {"json"}},
        {{"quarn", "--output", "text", "dev"}, {"devices"}},
        {{"quarn", "top", "--"}, {"--interval", "--output", "--quiet", "--yes", "--help"}},
        {{"quarn", "t"}, {"tui"}},  // the alias top is never offered
        {{"quarn", "--j"}, {}},     // nor the hidden --json
        {{"quarn", "protect", "rtsps", "c"}, {"create"}},
    };
    return cases;
}

class CompletionScripts : public ::testing::Test {
  protected:
    std::filesystem::path write(cli::Shell shell, const std::string& name) {
        auto path = folder_ / name;
        write_file(path, completion_script(shell, command_table()));
        return path;
    }
    TempFolder folder_;
};

TEST_F(CompletionScripts, BashOffersTheTreeWithBashCompletionLoaded) {
    const auto script = write(cli::Shell::Bash, "quarn.bash");
    for (const auto& c : expectations()) {
        std::string words;
        for (const auto& w : c.words) words += shell_quote(w) + " ";
        // Exit codes 3 to 6 tell which step failed: loading bash-completion, sourcing the script,
        // finding the '-F _quarn' registration, or the completion function. COMP_CWORD indexes the
        // last word and COMP_POINT is the line's end, as with the cursor after the typed text;
        // _quarn gets the command, current and previous word as bash passes them.
        std::string program =
            "source /usr/share/bash-completion/bash_completion || exit 3\n"
            "source " +
            shell_quote(script.string()) +
            " || exit 4\n"
            "[[ $(complete -p quarn) == *'-F _quarn'* ]] || exit 5\n"
            "COMP_WORDS=(" +
            words +
            ")\n"
            "COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))\n"
            "COMP_LINE=\"${COMP_WORDS[*]}\"; COMP_POINT=${#COMP_LINE}\n"
            "_quarn quarn \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD-1]}\" || exit 6\n"
            "printf '%s\\n' \"${COMPREPLY[@]}\"\n";
        // --norc and --noprofile keep any user setup out, and stderr is merged so a failure shows
        // in the output.
        auto result = run_shell("bash --norc --noprofile -c " + shell_quote(program) + " 2>&1");
        SCOPED_TRACE(words);
        EXPECT_EQ(result.status, 0) << result.out;
        EXPECT_EQ(lines_of(result.out), c.offered) << result.out;
    }
}

TEST_F(CompletionScripts, FishOffersTheTree) {
    const auto script = write(cli::Shell::Fish, "quarn.fish");
    for (const auto& c : expectations()) {
        std::string line;
        // Joins the words with single spaces, so an empty last word leaves a trailing space:
        // {"quarn", "devices", ""} gives "quarn devices ".
        for (const auto& w : c.words) line += (line.empty() ? "" : " ") + w;
        std::string program =
            "source " + shell_quote(script.string()) + "; or exit 3; complete -C " + shell_quote(line);
        // --no-config keeps user setup out; complete -C prints what fish would offer for that
        // line.
        auto result = run_shell("fish --no-config -c " + shell_quote(program) + " 2>&1");
        SCOPED_TRACE(line);
        EXPECT_EQ(result.status, 0) << result.out;
        EXPECT_EQ(lines_of(result.out), c.offered) << result.out;
    }
}

TEST_F(CompletionScripts, ZshLoadsThroughCompinitAndOffersTheTree) {
    const auto script = write(cli::Shell::Zsh, "functions/_quarn");
    // Loaded the way zsh users load it: found on fpath by compinit through its #compdef line.
    auto loaded = run_shell("HOME=" + shell_quote(folder_.path().string()) + " zsh -f -c " +
                            shell_quote("fpath=(" + script.parent_path().string() +
                                        " $fpath); autoload -Uz compinit && compinit -u -D && "
                                        "print -r -- $_comps[quarn]") +
                            " 2>&1");
    EXPECT_EQ(loaded.status, 0) << loaded.out;
    // $_comps maps a command to its completion function, so this prints what compinit registered
    // for quarn.
    EXPECT_EQ(loaded.out, "_quarn\n");
    // zsh -n only parses the file; any syntax error would be printed and break the comparison.
    EXPECT_EQ(run_shell("zsh -n " + shell_quote(script.string()) + " 2>&1").out, "");

    // The completion builtins work only inside a completion widget; stand-ins print what
    // the script hands them, and zsh's own prefix filter is applied here.
    for (const auto& c : expectations()) {
        std::string words;
        for (const auto& w : c.words) words += shell_quote(w) + " ";
        // compadd prints only when given -a and an array name, expanding that array by name;
        // _describe prints the array named by its last argument with each entry cut at the first
        // ':', dropping the description; compset and compdef do nothing. CURRENT is the 1-based
        // index of the last word.
        std::string program =
            "compadd() { [[ $1 == -a ]] && print -rl -- ${(P)2} }\n"
            "_describe() { print -rl -- ${${(P)${@[-1]}}%%:*} }\n"
            "compset() { : }\ncompdef() { : }\n"
            "source " +
            shell_quote(script.string()) +
            " || exit 3\n"
            "words=(" +
            words + ")\nCURRENT=${#words}\n_quarn\n";
        auto result = run_shell("zsh -f -c " + shell_quote(program) + " 2>&1");
        SCOPED_TRACE(words);
        EXPECT_EQ(result.status, 0) << result.out;
        std::string current = c.words.back();
        if (auto eq = current.find('='); current.starts_with("--") && eq != std::string::npos)
            current = current.substr(eq + 1);
        EXPECT_EQ(lines_of(result.out, current), c.offered) << result.out;
    }
}

TEST_F(CompletionScripts, ZshCompletesInARealTerminal) {
    const auto script = write(cli::Shell::Zsh, "functions/_quarn");
    write_file(folder_ / "bin/quarn", "#!/bin/sh\n");
    std::filesystem::permissions(folder_ / "bin/quarn", std::filesystem::perms::owner_all);
    // The .zshrc sets a '% ' prompt (%% is a literal %), puts the script's folder on fpath and the
    // stub on PATH, then runs compinit; ZDOTDIR below makes zsh read it.
    write_file(folder_ / ".zshrc", "PS1='%% '\nfpath=(" + script.parent_path().string() +
                                       " $fpath)\nPATH=" + (folder_ / "bin").string() +
                                       ":$PATH\nautoload -Uz compinit && compinit -u -D\n");
    quarn::testing::TmuxSession session("env ZDOTDIR=" + shell_quote(folder_.path().string()) + " zsh");
    ASSERT_TRUE(session.started());
    // Waiting for the prompt makes sure .zshrc has run before anything is typed.
    ASSERT_TRUE(session.wait_for_screen("%"));
    session.send("quarn dev", true);
    session.send("Tab");
    // One Tab on 'quarn dev' must complete the word in place to 'devices'.
    EXPECT_TRUE(session.wait_for_screen("% quarn devices")) << session.screen();
    session.send("Tab");  // now after "devices ": the subcommands with their descriptions
    EXPECT_TRUE(session.wait_for_screen("restart  -- Restart a device")) << session.screen();
    // C-c drops the current line so the next command starts on an empty prompt.
    session.send("C-c");
    session.send("quarn completions ", true);
    session.send("Tab");
    // zsh lays the five shell names out in columns; the spacing here must match that layout.
    EXPECT_TRUE(session.wait_for_screen("bash        elvish      fish        powershell  zsh"))
        << session.screen();
}

TEST_F(CompletionScripts, ElvishOffersTheTree) {
    // The editor module exists only in an interactive elvish; the same completer is bound to a
    // variable here and called the way the editor calls it.
    const std::string binding = "set edit:completion:arg-completer[quarn] = ";
    std::string script = completion_script(cli::Shell::Elvish, command_table());
    auto at = script.find(binding);
    ASSERT_NE(at, std::string::npos);
    // The binding must appear exactly once, so the replace below hits the only completer.
    EXPECT_EQ(script.find(binding, at + 1), std::string::npos);
    // Rebound to a plain variable, the same completer can be called from a non-interactive script.
    script.replace(at, binding.size(), "var completer = ");
    for (const auto& c : expectations()) {
        std::string call = "$completer";
        // Each word is passed in single quotes as its own argument, so an empty last word is
        // passed as ''.
        for (const auto& w : c.words) call += " '" + w + "'";
        write_file(folder_ / "test.elv", script + call + " | to-lines\n");
        auto result = run_shell("elvish -norc " + shell_quote((folder_ / "test.elv").string()) + " 2>&1");
        SCOPED_TRACE(call);
        EXPECT_EQ(result.status, 0) << result.out;
        // The completer's output is filtered here by the word being completed before it is
        // compared.
        EXPECT_EQ(lines_of(result.out, c.words.back()), c.offered) << result.out;
    }
}

TEST_F(CompletionScripts, PowerShellRegistersTheTree) {
    const std::string script = completion_script(cli::Shell::PowerShell, command_table());
    // Only the text is checked: registration as a native completer for quarn, a CompletionResult
    // for some subcommands, a shell name and an option, and the value list for --output.
    EXPECT_NE(script.find("Register-ArgumentCompleter -Native -CommandName 'quarn'"), std::string::npos);
    for (const char* word : {"'clients'", "'port-forwards'", "'tui'", "'bash'", "'--output'"}) {
        EXPECT_NE(script.find(std::string("[CompletionResult]::new(") + word), std::string::npos) << word;
    }
    EXPECT_NE(script.find("'--output' = @('auto', 'text', 'json');"), std::string::npos);
    // The alias leads to its node but is never offered at the top level; the hidden option is absent.
    const auto top_level = script.find("'quarn|0' {");
    ASSERT_NE(top_level, std::string::npos);
    // The top-level block is taken to run from 'quarn|0' to the next 'break'; within it tui is
    // offered and top is not, while the alias map still sends 'top' to 'quarn;tui'.
    const std::string offered = script.substr(top_level, script.find("break", top_level) - top_level);
    EXPECT_NE(offered.find("[CompletionResult]::new('tui'"), std::string::npos);
    EXPECT_EQ(offered.find("[CompletionResult]::new('top'"), std::string::npos);
    EXPECT_NE(script.find("'top' = 'quarn;tui';"), std::string::npos);
    EXPECT_EQ(script.find("'--json'"), std::string::npos);
}

}  // namespace
}  // namespace quarn::config::completions
