// `quarn config init` against the simulated controller over HTTPS with its self-signed
// certificate: in a real terminal it offers to trust the controller and records the answer in
// the profile; piped, it only reports the certificate failure. Either way the file is saved
// and the run succeeds.
#include "sim/sim.hpp"
#include "support/config_home.hpp"
#include "support/run_process.hpp"
#include "support/scoped_env.hpp"
#include "support/tmux_session.hpp"

#include <gtest/gtest.h>

namespace quarn {
namespace {

using quarn::testing::ConfigHome;
using quarn::testing::init_answers_for;
using quarn::testing::read_file;
using quarn::testing::shell_quote;
using quarn::testing::TmuxSession;
namespace fs = std::filesystem;

// After the answers are saved, the self-signed certificate fails verification. A y to the trust
// prompt stores accept_invalid_certs in profile lab, and the check is then run again. The later
// config check shows the stored setting is used.
TEST(ConfigInitTrust, TerminalRunTrustsTheControllerAndCheckPassesAfterwards) {
    sim::Sim sim(sim::SimOptions{.https = true});  // self-signed certificate
    ConfigHome home;
    const fs::path done = home / "done";
    // The status is written through a .tmp file and renamed, so the poll below never reads a
    // partial file. The sleep keeps the screen readable after quarn exits.
    TmuxSession session("sh -c " + shell_quote(home.shell_env() + shell_quote(QUARN_BIN) +
                                               " config init; echo exit=$? > " + shell_quote(done.string()) +
                                               ".tmp; mv " + shell_quote(done.string()) + ".tmp " +
                                               shell_quote(done.string()) + "; sleep 60"));
    ASSERT_TRUE(session.started());
    // Prompts and answers come in the order the wizard asks them. An empty username skips the
    // password prompt.
    const std::pair<const char*, std::string> dialogue[] = {
        {"Profile name (leave empty for default):", "lab"},
        {"Controller host (e.g., https://quarn.local):", sim.url()},
        {"API key:", sim.options().api_key},
        {"Username (leave empty to skip):", ""},
        {"Save? (y/n):", "y"},
        {"Trust this controller anyway? [y/N]:", "y"},
    };
    for (const auto& [prompt, answer] : dialogue) {
        ASSERT_TRUE(session.wait_for_screen(prompt)) << prompt << "\n" << session.screen();
        // An empty answer sends only Enter.
        if (!answer.empty()) session.send(answer, true);
        session.send("Enter");
    }
    ASSERT_TRUE(TmuxSession::wait_for([&] { return fs::exists(done); })) << session.screen();
    EXPECT_EQ(read_file(done), "exit=0\n");

    // The trust prompt sits between the failed and the successful verification. The saved line
    // names the profile.
    const std::string screen = session.screen();
    const std::string expected_lines =
        "  Verifying credentials... \u2718 certificate verification failed\n"
        "\n"
        "  The controller's TLS certificate could not be verified.\n"
        "  This is normal for Quarn controllers with self-signed certs.\n"
        "  Trust this controller anyway? [y/N]: y\n"
        "  Saved accept_invalid_certs = true.\n"
        "  Verifying credentials... \u2714 Connected\n"
        "\n"
        "  \u2714 Configuration saved to " +
        home.config_file().string() + " (profile: lab)\n";
    EXPECT_NE(screen.find(expected_lines), std::string::npos) << screen;
    // A named profile adds --profile lab to the suggested next steps.
    EXPECT_NE(screen.find("    quarn --profile lab system health   # verify connectivity\n"),
              std::string::npos);

    const std::string saved = home.config();
    // The trust setting is written right under the profile's header.
    EXPECT_NE(saved.find("[profiles.lab]\naccept_invalid_certs = true\n"), std::string::npos) << saved;

    // Runs in the same home, so the check reads the file the wizard just saved.
    auto check = home.run({"--profile", "lab", "config", "check"});
    EXPECT_EQ(check.exit_code, 0) << check.err;
    EXPECT_TRUE(check.err.ends_with("\nConfiguration is valid.\n")) << check.err;
}

// Piped input means no trust prompt. The certificate failure is only reported, and init still
// saves the file and exits with 0.
TEST(ConfigInitTrust, PipedRunReportsTheCertificateWithoutAsking) {
    sim::Sim sim(sim::SimOptions{.https = true});  // self-signed certificate
    ConfigHome home;
    const fs::path path = home.config_file();
    auto answers = init_answers_for(sim);
    answers.trust = "y";  // never read: nothing asks
    auto result = home.run({"config", "init"}, {.stdin_text = answers.text()});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_TRUE(result.out.starts_with("Profile name (leave empty for default): ")) << result.out;
    EXPECT_TRUE(result.out.ends_with("Save? (y/n): ")) << result.out;

    // The HTTP error names the full health URL on the HTTPS host.
    const std::string url = sim.url() + "/proxy/network/api/s/default/stat/health";
    EXPECT_TRUE(result.err.starts_with("  Verifying credentials... \u2718 Connection failed: HTTP error: "))
        << result.err;
    EXPECT_NE(result.err.find(url), std::string::npos) << result.err;
    const std::string tail =
        "\n  Hint: TLS certificate verification failed. For a trusted controller with a self-signed cert, "
        "run "
        "'quarn config init' to trust it interactively, or pass --accept-invalid-certs (or set "
        "QUARN_ACCEPT_INVALID_CERTS=true or accept_invalid_certs = true in config)\n"
        "  Config saved. Check your host and re-run 'quarn config init'.\n"
        "\n"
        "  \u2714 Configuration saved to " +
        path.string() +
        "\n"
        "\n"
        "  Next steps:\n"
        "    quarn system health   # verify connectivity\n"
        "    quarn clients list   # list connected clients\n"
        "    quarn devices list   # list network devices\n"
        "    quarn completions zsh  # shell completions\n"
        "\n";
    EXPECT_TRUE(result.err.ends_with(tail)) << result.err;
    EXPECT_EQ(result.err.find("Trust this controller"), std::string::npos);
    // The saved file holds exactly host and key, so the unread trust answer left no
    // accept_invalid_certs behind.
    EXPECT_EQ(home.config(), "api_key = \"" + sim.options().api_key + "\"\nhost = \"" + sim.url() + "\"\n");

    // With the option the certificate is accepted at once, and the wizard records it.
    ConfigHome trusting;
    // A separate home, so this run starts without the file saved above.
    auto accepted = trusting.run({"--accept-invalid-certs", "config", "init"},
                                 {.stdin_text = init_answers_for(sim).text()});
    EXPECT_EQ(accepted.exit_code, 0);
    // With the option, the first verification already succeeds.
    EXPECT_TRUE(accepted.err.starts_with("  Verifying credentials... \u2714 Connected\n")) << accepted.err;
}

}  // namespace
}  // namespace quarn
