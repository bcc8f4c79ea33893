/*
 * Checks the config init wizard end to end, and its connectivity test on its own, against a
 * simulated controller. run_init feeds scripted answers through a string stream and keeps the
 * wizard's dialogue apart from what the output layer sends to stdout and stderr. verify runs
 * verify_saved_settings on a temporary file that holds a lab profile, and reports stderr, the file
 * afterwards and any input left unread. Together they pin the exact summary text, the exit codes,
 * when the certificate-trust question is asked, and how accepting it rewrites the file and tests
 * again.
 */
#include "commands/config_init.hpp"

#include "api/client/error_display.hpp"
#include "sim/sim.hpp"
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
    // The capture is created before the wizard runs, so every line it writes through the output
    // layer is caught.
    OutputCapture capture;
    std::istringstream in(answers);
    std::ostringstream dialogue;
    auto result = run_config_init(false, in, dialogue, false);
    return {result, dialogue.str(), capture.out(), capture.err()};
}

TEST(ConfigInit, SavesTestsThenSummarisesOnStderr) {
    TempFolder temp;
    // ScopedUserFolders points the config folder into temp, so the wizard writes
    // config/quarn/config.toml there.
    ScopedUserFolders user(temp, {.config = true});
    const auto path = temp / "config/quarn/config.toml";
    sim::Sim sim;
    // After the profile line the answers are, in order: controller URL, API key, an empty line,
    // and y to save.
    const std::string answers = sim.url() + "\n" + sim.options().api_key + "\n\ny\n";
    struct Case {
        std::string input;
        std::optional<std::string> profile;
    };
    // An empty profile answer gives next-step commands without --profile; lab adds --profile lab
    // to them and a profile note after the path.
    for (const Case& c : {Case{"\n" + answers, std::nullopt}, Case{"lab\n" + answers, "lab"}}) {
        const InitRun run = run_init(c.input);
        EXPECT_TRUE(run.result);
        const std::string prefix = c.profile ? "quarn --profile lab" : "quarn";
        const std::string suffix = c.profile ? " (profile: lab)" : "";
        EXPECT_EQ(run.err, "  Verifying credentials... \u2714 Connected\n"
                           "\n  \u2714 Configuration saved to " + path.string() + suffix +
                                     "\n\n  Next steps:\n"
                                     "    " + prefix + " system health   # verify connectivity\n"
                                     "    " + prefix + " clients list   # list connected clients\n"
                                     "    " + prefix + " devices list   # list network devices\n"
                                     "    quarn completions zsh  # shell completions\n\n");
        EXPECT_TRUE(run.dialogue.ends_with("Save? (y/n): "));
        // The whole summary goes to stderr, so stdout stays empty.
        EXPECT_EQ(run.out, "");
    }
}

TEST(ConfigInit, FailuresAndRefusal) {
    TempFolder temp;
    {
        // Without a config folder the wizard stops with code 1 before asking anything.
        ScopedUserFolders user(temp, {});
        const InitRun run = run_init("");
        ASSERT_FALSE(run.result);
        EXPECT_EQ(run.result.error().code, 1);
        EXPECT_EQ(run.err, "Error: Could not determine config directory\n");
        EXPECT_EQ(run.dialogue, "");
    }
    ScopedUserFolders user(temp, {.config = true});
    {
        // An empty host answer ends the wizard with code 2.
        const InitRun run = run_init("\n");
        ASSERT_FALSE(run.result);
        EXPECT_EQ(run.result.error().code, 2);
        EXPECT_EQ(run.err, "Error: Host is required\n");
    }
    {
        write_file(temp / "config/quarn/config.toml", "host = \"keep\"\n");
        // Answering n to the save question still succeeds but leaves the existing file exactly as
        // it was.
        const InitRun run = run_init("\nh\nk\n\nn\n");
        EXPECT_TRUE(run.result);
        EXPECT_EQ(run.err, "");  // no connectivity test after a refusal
        EXPECT_TRUE(run.dialogue.ends_with("Cancelled.\n"));
        EXPECT_EQ(read_file(temp / "config/quarn/config.toml"), "host = \"keep\"\n");
    }
}

// The connectivity test alone, against the simulated controller, with the file as the wizard
// left it. Output is captured without a terminal, so marks come out plain.
struct Verification {
    std::string err;
    std::string file;
    std::string unread_input;
};

// profile picks which section gets accept_invalid_certs. With file_exists false no file is
// written, so recording the trust fails.
Verification verify(const sim::Sim& sim, std::string key, bool accept, std::string answers, bool terminal,
                    std::optional<std::string> profile = std::nullopt, bool file_exists = true) {
    TempFolder temp;
    const auto path = temp / "config.toml";
    const std::string original = "[profiles.lab]\nhost = \"h\"\n";
    if (file_exists) write_file(path, original);
    config::InitOutcome outcome{sim.url(), std::move(key), std::move(profile)};
    OutputCapture capture;
    std::istringstream in(answers);
    verify_saved_settings(outcome, path, accept, in, terminal);
    std::string rest;
    // Reading up to a NUL collects every answer left unread, which shows whether the question was
    // asked.
    std::getline(in, rest, '\0');
    return {capture.err(), file_exists ? read_file(path) : "", rest};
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
    // The answer is trimmed and compared without case, so ' YES ' counts as yes.
    for (const char* yes : {"y\n", " YES \n"}) {
        auto root = verify(sim, key, false, yes, true);
        EXPECT_EQ(root.err, std::string(verifying) + cert_question + "  Saved accept_invalid_certs = true.\n" +
                                verifying + " \u2714 Connected\n");
        // For the default profile the key is written at the top, before the first table, and the
        // connection is then tested a second time.
        EXPECT_EQ(root.file, "accept_invalid_certs = true\n\n[profiles.lab]\nhost = \"h\"\n");
    }
    auto lab = verify(sim, key, false, "y\n", true, "lab");
    EXPECT_TRUE(lab.err.ends_with(std::string(verifying) + " \u2714 Connected\n")) << lab.err;
    // For a named profile the key goes inside that profile's table, placed before host.
    EXPECT_EQ(lab.file, "[profiles.lab]\naccept_invalid_certs = true\nhost = \"h\"\n");
}

TEST(ConfigInitVerification, DecliningTrustKeepsTheFile) {
    sim::Sim sim(sim::SimOptions{.https = true});  // self-signed certificate
    // Anything other than yes declines: an empty line, end of input and yep included. The file
    // stays unchanged.
    for (const char* no : {"n\n", "\n", "", "yep\n"}) {
        auto run = verify(sim, sim.options().api_key, false, no, true);
        EXPECT_EQ(run.err, std::string(verifying) + cert_question +
                               "  Config saved. Set accept_invalid_certs to connect to this controller.\n");
        EXPECT_EQ(run.file, "[profiles.lab]\nhost = \"h\"\n");
    }
}

TEST(ConfigInitVerification, NoQuestionWithoutATerminalOrWhenAlreadyAccepting) {
    sim::Sim sim(sim::SimOptions{.https = true});  // self-signed certificate
    // Without a terminal the question is skipped: the failure is reported with the certificate
    // hint, and the y answer stays unread.
    auto piped = verify(sim, sim.options().api_key, false, "y\n", false);
    EXPECT_TRUE(piped.err.starts_with(std::string(verifying) + " \u2718 Connection failed: HTTP error: ")) << piped.err;
    EXPECT_TRUE(piped.err.ends_with("\n  Hint: " + std::string(hint::certificate) +
                                    "\n  Config saved. Check your host and re-run 'quarn config init'.\n"))
        << piped.err;
    EXPECT_EQ(piped.unread_input, "y\n");  // the answer was never read

    // When certificates are already accepted, the first test succeeds without a question.
    auto accepting = verify(sim, sim.options().api_key, true, "", true);
    EXPECT_EQ(accepting.err, std::string(verifying) + " \u2714 Connected\n");
}

TEST(ConfigInitVerification, ControllerTextAboutCertificatesNeverOffersTrust) {
    sim::Sim sim;
    // A server error whose body mentions a self-signed certificate is reported as an API error,
    // and no trust question follows.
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
    EXPECT_TRUE(bad_key.err.starts_with(std::string(verifying) + " \u2718 Authentication failed: {")) << bad_key.err;
    EXPECT_TRUE(bad_key.err.ends_with("}\n  Config saved. Fix your API key and re-run 'quarn config init'.\n"));
    // The rejected key never appears in the message.
    EXPECT_EQ(bad_key.err.find("wrong-key"), std::string::npos);

    TempFolder temp;
    OutputCapture capture;
    std::istringstream in;
    // An ftp URL fails while the client is being built, before any request is made.
    verify_saved_settings({"ftp://controller", "k", std::nullopt}, temp / "config.toml", false, in, true);
    EXPECT_EQ(capture.err(), std::string(verifying) +
                                 " \u2718 Failed to create client: Controller host must use http:// or https://\n"
                                 "  Config saved. Check your settings and re-run 'quarn config init'.\n");

    // The trust cannot be recorded: reported once, no second test.
    sim::Sim https(sim::SimOptions{.https = true});
    auto unsaved = verify(https, https.options().api_key, false, "y\n", true, std::nullopt, false);
    EXPECT_TRUE(unsaved.err.starts_with(std::string(verifying) + cert_question + " \u2718 Failed to update config: "))
        << unsaved.err;
    // Searching past the first Verifying finds nothing, so no second test ran.
    EXPECT_EQ(unsaved.err.find("Verifying", 10), std::string::npos);
}

}  // namespace
}  // namespace quarn::commands
