/*
 * Tests the config init wizard and the connectivity test that follows a save. run_init feeds
 * scripted answers through an input stream and keeps the wizard's dialogue writer apart from what
 * the output layer sends to stdout and stderr. verify runs verify_saved_settings alone against a
 * config file written beforehand. The tests cover saving with and without a profile, early
 * failures with their exit codes, refusing to save, and the self-signed certificate flow, where
 * the user may trust the controller and have accept_invalid_certs written into the file before a
 * second test.
 */
#include "commands/tools/config_init.hpp"

#include "api/client/error_display.hpp"
#include "sim/sim.hpp"
#include "support/config_home.hpp"
#include "support/output_capture.hpp"
#include "support/scoped_env.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace quarn::commands {
namespace {

using quarn::testing::ConfigHome;
using quarn::testing::init_answers_for;
using quarn::testing::InitAnswers;
using quarn::testing::OutputCapture;
using quarn::testing::ScopedEnvironment;
using quarn::testing::ScopedUserFolders;
using quarn::testing::TempFolder;

// One run of `config init` fed `answers`: its result, the dialogue (the wizard's writer) and
// what went to standard output and standard error through the output layer.
struct InitRun {
    std::expected<void, ExitRequest> result;
    std::string dialogue;
    std::string out;
    std::string err;
};

// Each call gets fresh streams and a fresh capture, so runs within one test share no dialogue or
// output.
InitRun run_init(const std::string& answers) {
    OutputCapture capture;
    std::istringstream in(answers);
    std::ostringstream dialogue;
    auto result = run_config_init(false, in, dialogue, false);
    return {result, dialogue.str(), capture.out(), capture.err()};
}

// A config folder apart from HOME/.config.
ConfigHome config_home() { return ConfigHome("config"); }

// Its environment with only XDG_CONFIG_HOME naming a folder: the run must find the file there.
quarn::testing::Environment config_folder_only(const ConfigHome& home) {
    // HOME and XDG_DATA_HOME are cleared, so only XDG_CONFIG_HOME can lead the wizard to the
    // folder; the tests then expect the file at home.config_file().
    auto env = home.env();
    env["HOME"] = std::nullopt;
    env["XDG_DATA_HOME"] = std::nullopt;
    return env;
}

TEST(ConfigInit, SavesTestsThenSummarisesOnStderr) {
    const ConfigHome home = config_home();
    ScopedEnvironment env(config_folder_only(home));
    const auto path = home.config_file();
    sim::Sim sim;
    // Runs once for the default profile and once for a named one; the named run adds the --profile
    // flag to each suggested command and a profile note after the path, while the completions hint
    // stays unqualified.
    for (const std::string profile : {"", "lab"}) {
        const InitRun run = run_init(init_answers_for(sim, profile).text());
        EXPECT_TRUE(run.result);
        const std::string prefix = profile.empty() ? "quarn" : "quarn --profile lab";
        const std::string suffix = profile.empty() ? "" : " (profile: lab)";
        EXPECT_EQ(run.err,
                  "  Verifying credentials... \u2714 Connected\n"
                  "\n  \u2714 Configuration saved to " +
                      path.string() + suffix +
                      "\n\n  Next steps:\n"
                      "    " +
                      prefix +
                      " system health   # verify connectivity\n"
                      "    " +
                      prefix +
                      " clients list   # list connected clients\n"
                      "    " +
                      prefix +
                      " devices list   # list network devices\n"
                      "    quarn completions zsh  # shell completions\n\n");
        EXPECT_TRUE(run.dialogue.ends_with("Save? (y/n): "));
        EXPECT_EQ(run.out, "");
    }
}

TEST(ConfigInit, FailuresAndRefusal) {
    {
        TempFolder temp;
        ScopedUserFolders user(temp, {});
        // With no user folders the config directory cannot be found, so the wizard fails with code
        // 1 before asking anything and the dialogue stays empty.
        const InitRun run = run_init("");
        ASSERT_FALSE(run.result);
        EXPECT_EQ(run.result.error().code, 1);
        EXPECT_EQ(run.err, "Error: Could not determine config directory\n");
        EXPECT_EQ(run.dialogue, "");
    }
    const ConfigHome home = config_home();
    ScopedEnvironment env(config_folder_only(home));
    {
        // An empty host answer ends the run with code 2.
        const InitRun run = run_init("\n");
        ASSERT_FALSE(run.result);
        EXPECT_EQ(run.result.error().code, 2);
        EXPECT_EQ(run.err, "Error: Host is required\n");
    }
    {
        // An existing file must survive a refused save unchanged.
        home.write_config("host = \"keep\"\n");
        const InitRun run = run_init(InitAnswers{.host = "h", .api_key = "k", .save = "n"}.text());
        EXPECT_TRUE(run.result);
        EXPECT_EQ(run.err, "");  // no connectivity test after a refusal
        EXPECT_TRUE(run.dialogue.ends_with("Cancelled.\n"));
        EXPECT_EQ(home.config(), "host = \"keep\"\n");
    }
}

// The connectivity test alone, against the simulated controller, with the file as the wizard
// left it. Output is captured without a terminal, so marks come out plain.
struct Verification {
    std::string err;
    std::string file;
    std::string unread_input;
};

// Writes a file holding only the lab profile (unless file_exists is false), runs the connectivity
// test with the given trust flag, answers and terminal flag, and returns stderr, the file
// afterwards and whatever input the test left unread.
Verification verify(const sim::Sim& sim, std::string key, bool accept, std::string answers, bool terminal,
                    std::optional<std::string> profile = std::nullopt, bool file_exists = true) {
    const ConfigHome home;
    if (file_exists) home.write_config("[profiles.lab]\nhost = \"h\"\n");
    config::InitOutcome outcome{sim.url(), std::move(key), std::move(profile)};
    OutputCapture capture;
    std::istringstream in(answers);
    verify_saved_settings(outcome, home.config_file(), accept, in, terminal);
    std::string rest;
    // Reading up to a NUL collects all remaining input, which shows whether the trust question
    // consumed the answer.
    std::getline(in, rest, '\0');
    return {capture.err(), home.config(), rest};
}

constexpr const char* verifying = "  Verifying credentials...";
constexpr const char* cert_question =
    " \u2718 certificate verification failed\n"
    "\n"
    "  The controller's TLS certificate could not be verified.\n"
    "  This is normal for Quarn controllers with self-signed certs.\n"
    "  Trust this controller anyway? [y/N]: ";

TEST(ConfigInitVerification, TrustingASelfSignedControllerSavesItAndTestsAgain) {
    sim::Sim sim(sim::SimOptions{.https = true});  // self-signed certificate
    const std::string key = sim.options().api_key;
    // Both a bare y and a padded uppercase YES count as consent.
    for (const char* yes : {"y\n", " YES \n"}) {
        auto root = verify(sim, key, false, yes, true);
        EXPECT_EQ(root.err, std::string(verifying) + cert_question +
                                "  Saved accept_invalid_certs = true.\n" + verifying + " \u2714 Connected\n");
        // Trusting without a profile writes the key at the root, ahead of the existing profile
        // table, and the second test then connects.
        EXPECT_EQ(root.file, "accept_invalid_certs = true\n\n[profiles.lab]\nhost = \"h\"\n");
    }
    auto lab = verify(sim, key, false, "y\n", true, "lab");
    EXPECT_TRUE(lab.err.ends_with(std::string(verifying) + " \u2714 Connected\n")) << lab.err;
    // With a profile the key goes into that profile's table instead, in sorted key order.
    EXPECT_EQ(lab.file, "[profiles.lab]\naccept_invalid_certs = true\nhost = \"h\"\n");
}

TEST(ConfigInitVerification, DecliningTrustKeepsTheFile) {
    sim::Sim sim(sim::SimOptions{.https = true});  // self-signed certificate
    // Anything but a yes, including an empty line, end of input or yep, declines and leaves the
    // file as it was.
    for (const char* no : {"n\n", "\n", "", "yep\n"}) {
        auto run = verify(sim, sim.options().api_key, false, no, true);
        EXPECT_EQ(run.err, std::string(verifying) + cert_question +
                               "  Config saved. Set accept_invalid_certs to connect to this controller.\n");
        EXPECT_EQ(run.file, "[profiles.lab]\nhost = \"h\"\n");
    }
}

TEST(ConfigInitVerification, NoQuestionWithoutATerminalOrWhenAlreadyAccepting) {
    sim::Sim sim(sim::SimOptions{.https = true});  // self-signed certificate
    // Without a terminal the question is never asked: the failure is reported with the certificate
    // hint and the answer stays unread.
    auto piped = verify(sim, sim.options().api_key, false, "y\n", false);
    EXPECT_TRUE(piped.err.starts_with(std::string(verifying) + " \u2718 Connection failed: HTTP error: "))
        << piped.err;
    EXPECT_TRUE(piped.err.ends_with("\n  Hint: " + std::string(hint::certificate) +
                                    "\n  Config saved. Check your host and re-run 'quarn config init'.\n"))
        << piped.err;
    EXPECT_EQ(piped.unread_input, "y\n");  // the answer was never read

    // When certificates are already accepted, the self-signed controller connects on the first
    // try.
    auto accepting = verify(sim, sim.options().api_key, true, "", true);
    EXPECT_EQ(accepting.err, std::string(verifying) + " \u2714 Connected\n");
}

TEST(ConfigInitVerification, ControllerTextAboutCertificatesNeverOffersTrust) {
    sim::Sim sim;
    // Certificate wording in a controller's response body must not trigger the trust question; the
    // answer stays unread and the generic advice is shown.
    sim.fault("GET", "/proxy/network/api/s/default/stat/health",
              sim::Fault::status_with(500, "Self-Signed certificate expired", "text/plain"));
    auto run = verify(sim, sim.options().api_key, false, "y\n", true);
    EXPECT_EQ(run.err, std::string(verifying) +
                           " \u2718 Connection failed: API error (500): Self-Signed certificate expired\n"
                           "  Config saved. Check your host and re-run 'quarn config init'.\n");
    EXPECT_EQ(run.unread_input, "y\n");
}

TEST(ConfigInitVerification, KeyHostAndSaveFailures) {
    sim::Sim sim;
    auto bad_key = verify(sim, "wrong-key", false, "", true);
    EXPECT_TRUE(bad_key.err.starts_with(std::string(verifying) + " \u2718 Authentication failed: {"))
        << bad_key.err;
    EXPECT_TRUE(
        bad_key.err.ends_with("}\n  Config saved. Fix your API key and re-run 'quarn config init'.\n"));
    EXPECT_EQ(bad_key.err.find("wrong-key"), std::string::npos);

    const ConfigHome home;
    OutputCapture capture;
    std::istringstream in;
    // A host without http or https fails at client creation, before any request, and gets its own
    // closing advice.
    verify_saved_settings({"ftp://controller", "k", std::nullopt}, home.config_file(), false, in, true);
    EXPECT_EQ(capture.err(),
              std::string(verifying) +
                  " \u2718 Failed to create client: Controller host must use http:// or https://\n"
                  "  Config saved. Check your settings and re-run 'quarn config init'.\n");

    // The trust cannot be recorded: reported once, no second test.
    sim::Sim https(sim::SimOptions{.https = true});
    // With file_exists false there is no config file, so recording the trust fails; the test
    // checks that no second Verifying line follows.
    auto unsaved = verify(https, https.options().api_key, false, "y\n", true, std::nullopt, false);
    EXPECT_TRUE(
        unsaved.err.starts_with(std::string(verifying) + cert_question + " \u2718 Failed to update config: "))
        << unsaved.err;
    EXPECT_EQ(unsaved.err.find("Verifying", 10), std::string::npos);
}

}  // namespace
}  // namespace quarn::commands
