// The commands that need no configuration, and the connection settings every other command
// resolves, run as the real program.
#include "sim/sim.hpp"
#include "support/config_home.hpp"
#include "support/run_process.hpp"
#include "support/scoped_env.hpp"

#include <gtest/gtest.h>

namespace quarn {
namespace {

using quarn::testing::ConfigHome;
using quarn::testing::read_file;
using quarn::testing::run_quarn;
using quarn::testing::TempFolder;
namespace fs = std::filesystem;

TEST(EarlyCommands, NeedNoConfiguration) {
    // An empty temporary home holds no configuration of any kind.
    TempFolder home;
    auto capabilities = run_quarn({"capabilities"}, home.path());
    EXPECT_EQ(capabilities.exit_code, 0);
    // Standard output is piped, so capabilities defaults to pretty JSON.
    EXPECT_TRUE(capabilities.out.starts_with("{\n  \"applications\": [\n    \"network\","))
        << capabilities.out;
    EXPECT_EQ(capabilities.err, "");

    // --output text comes before the subcommand and turns the same data into two plain lines.
    auto text = run_quarn({"--output", "text", "capabilities"}, home.path());
    EXPECT_EQ(text.out,
              "Applications: Network, Protect\nResources: clients, devices, networks, ports, events, "
              "cameras, RTSPS\n");

    auto zsh = run_quarn({"completions", "zsh"}, home.path());
    EXPECT_EQ(zsh.exit_code, 0);
    EXPECT_TRUE(zsh.out.starts_with("#compdef quarn\n"));
    // The zsh script offers the tui subcommand.
    EXPECT_NE(zsh.out.find("'tui:"), std::string::npos);
    // Running these commands creates no configuration folder.
    EXPECT_FALSE(fs::exists(home / ".config/quarn"));
}

TEST(EarlyCommands, CompletionInstallPlacesAndRefusal) {
    TempFolder home;
    auto bash = run_quarn({"completions", "bash", "--install"}, home.path());
    // The bash script is installed under .local/share in the home.
    const fs::path file = home / ".local/share/bash-completion/completions/quarn";
    EXPECT_EQ(bash.exit_code, 0);
    EXPECT_EQ(bash.out, "");
    // The install report goes to standard error and standard output stays empty.
    EXPECT_EQ(bash.err, "Installed bash completions to " + file.string() +
                            "\n\nCompletions will be loaded automatically on next login.\n");
    // The installed file is exactly what the printing form outputs.
    EXPECT_EQ(read_file(file), run_quarn({"completions", "bash"}, home.path()).out);

    auto elvish = run_quarn({"completions", "elvish", "--install"}, home.path());
    // elvish has no install location: exit 1, with a hint to print the script instead.
    EXPECT_EQ(elvish.exit_code, 1);
    EXPECT_EQ(elvish.err,
              "--install is not supported for elvish. Use 'completions elvish' to print to stdout.\n");
    EXPECT_EQ(elvish.out, "");
}

TEST(ConnectionSettings, GuidanceWarningAndPrecedence) {
    struct Case {
        const char* name;
        std::string file;  // config.toml content; empty: no file
        std::vector<std::string> args;
        std::map<std::string, std::optional<std::string>> env;
        std::string err_start;  // empty: settings resolved (no guidance at all)
    };
    const std::string host_guidance = "Error: No host specified.\n";
    const std::string key_guidance = "Error: No API key specified.\n";
    // A named profile, whether given by option or by QUARN_PROFILE, takes nothing from the root
    // settings. With a missing profile the root host is not used either, so only the host is
    // reported. The host is checked before the key, so with nothing set only the host guidance
    // appears.
    const Case cases[] = {
        {"nothing configured: only the host is reported", "", {"devices", "list"}, {}, host_guidance},
        {"host from the option, no key", "", {"--host", "h", "devices", "list"}, {}, key_guidance},
        {"host from the environment, key from the root",
         "api_key = \"k\"\n",
         {"devices", "list"},
         {{"QUARN_HOST", "h"}},
         ""},
        {"named profile does not fall back to the root",
         "host = \"h\"\napi_key = \"k\"\n[profiles.lab]\nhost = \"l\"\n",
         {"--profile", "lab", "devices", "list"},
         {},
         key_guidance},
        {"missing profile warns first",
         "host = \"h\"\napi_key = \"k\"\n",
         {"devices", "list"},
         {{"QUARN_PROFILE", "Lab"}},
         "Warning: Profile 'Lab' not found in config\n" + host_guidance},
        {"profile complete",
         "[profiles.lab]\nhost = \"l\"\napi_key = \"k\"\n",
         {"--profile", "lab", "devices", "list"},
         {},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh home for each case, so a config file never carries over to the next one.
        ConfigHome home;
        if (!c.file.empty()) home.write_config(c.file);
        auto result = home.run(c.args, {.env = c.env});
        // Resolved cases only have to be free of guidance and warnings; their exit code is not
        // checked.
        if (c.err_start.empty()) {
            EXPECT_EQ(result.err.find("specified."), std::string::npos) << result.err;
            EXPECT_EQ(result.err.find("Warning"), std::string::npos) << result.err;
        } else {
            EXPECT_EQ(result.exit_code, 2);
            EXPECT_TRUE(result.err.starts_with(c.err_start)) << result.err;
            // Guidance is plain text, with no JSON error object after it.
            EXPECT_EQ(result.err.find("{\"error\""), std::string::npos)
                << result.err;  // guidance, no JSON object
            EXPECT_EQ(result.out, "");
        }
    }
}

TEST(ConnectionSettings, AClientThatCannotBeBuiltEndsWith2WithoutJson) {
    struct Case {
        std::string host;
        std::string key;
        std::string message;
    };
    // A bad scheme and an empty host are refused as the client is built, and both end with exit 2.
    const Case cases[] = {
        {"ftp://controller", "k", "Controller host must use http:// or https://"},
        {"https://", "k", "Invalid controller host: empty host"},
        {"ftp://controller", "bad\nkey", "failed to parse header value"},  // the key is checked first
    };
    for (const auto& c : cases) {
        // config check and devices list both build the client, so each must report the same
        // message.
        for (const auto& args : {std::vector<std::string>{"config", "check"}, {"devices", "list"}}) {
            TempFolder home;
            auto result =
                run_quarn(args, home.path(), {.env = {{"QUARN_HOST", c.host}, {"QUARN_API_KEY", c.key}}});
            EXPECT_EQ(result.exit_code, 2);
            EXPECT_EQ(result.err, "Error creating client: " + c.message + "\n");
            EXPECT_EQ(result.out, "");
        }
    }
}

// An empty query or fragment is refused like a filled one, before anything is sent.
TEST(ConnectionSettings, AHostWithAnEmptyQueryOrFragmentIsRefusedBeforeAnyRequest) {
    sim::Sim sim;
    const std::string fragment = "Invalid controller host: a fragment ('#') is not allowed";
    const std::string query = "Invalid controller host: a query ('?') is not allowed";
    // A trailing "#" or "?" is refused with or without a slash before it, even with nothing after
    // it.
    const std::pair<std::string, std::string> cases[] = {
        {sim.url() + "#", fragment}, {sim.url() + "/#", fragment}, {sim.url() + "/#/", fragment},
        {sim.url() + "?", query},    {sim.url() + "/?", query},
    };
    for (const auto& [host, message] : cases) {
        TempFolder home;
        auto result = run_quarn({"--host", host, "devices", "list"}, home.path(),
                                {.env = {{"QUARN_API_KEY", sim.options().api_key}}});
        EXPECT_EQ(result.exit_code, 2) << host;
        EXPECT_EQ(result.err, "Error creating client: " + message + "\n") << host;
        EXPECT_EQ(result.out, "") << host;
    }
    // The simulator saw no request for any of the five hosts.
    EXPECT_TRUE(sim.requests().empty());
}

}  // namespace
}  // namespace quarn
