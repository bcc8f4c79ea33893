// `quarn config init` run as a program: piped, and in a real terminal where secrets are not
// echoed and Ctrl-C at a secret prompt leaves the terminal echoing again.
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
using quarn::testing::InitAnswers;
using quarn::testing::read_file;
using quarn::testing::shell_quote;
using quarn::testing::TmuxSession;
namespace fs = std::filesystem;

// Each home keeps its config folder apart from HOME/.config, so every run shows that it follows
// XDG_CONFIG_HOME.
ConfigHome config_home() { return ConfigHome("config"); }

// Piped input is not echoed, so the prompts run together on standard output with no newlines. The
// summary masks the key to its first and last four characters ("abcdefghijkl" gives "abcd…ijkl").
// An empty username skips the password prompt.
TEST(ConfigInitProgram, PipedAnswersGiveTheExactDialogue) {
    const ConfigHome home = config_home();
    const fs::path path = home.config_file();
    auto result =
        home.run({"config", "init"},
                 {.stdin_text = InitAnswers{.host = "http://127.0.0.1:9", .api_key = "abcdefghijkl"}.text()});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out,
              "Profile name (leave empty for default): "
              "Controller host (e.g., https://quarn.local): "
              "API key: "
              "  Create API keys at: Quarn Network \u2192 Settings \u2192 API\n"
              "\n"
              "Protect direct API credentials (optional, for --full camera details):\n"
              "Username (leave empty to skip): "
              "\n"
              "Configuration:\n"
              "  host     = http://127.0.0.1:9\n"
              "  api_key  = abcd\u2026ijkl\n"
              "  path     = " +
                  path.string() +
                  "\n"
                  "\n"
                  "Save? (y/n): ");
    // The profile name was empty, so the keys are written at the top level with no profile
    // section, and no username or password is stored.
    EXPECT_EQ(home.config(), "api_key = \"abcdefghijkl\"\nhost = \"http://127.0.0.1:9\"\n");
    EXPECT_NE(result.err.find("Configuration saved to " + path.string()), std::string::npos);
}

// The wrapper keeps the terminal after quarn ends so its mode can be read: a trap (not an
// ignored signal, which quarn would inherit) lets the shell survive Ctrl-C.
std::string in_terminal(const ConfigHome& home) {
    // The exit status goes to a .tmp file that is renamed once stty has run, so anyone polling for
    // "done" only ever sees a finished file. The final sleep keeps the pane alive so its screen
    // can still be read.
    const std::string done = (home / "done").string();
    return "bash --norc --noprofile -c " +
           shell_quote("trap : INT; " + home.shell_env() + shell_quote(QUARN_BIN) +
                       " config init; echo exit=$? > " + shell_quote(done + ".tmp") + "; stty -a > " +
                       shell_quote((home / "stty").string()) + "; mv " + shell_quote(done + ".tmp") + " " +
                       shell_quote(done) + "; sleep 60");
}

// stty -a shows "echo" with a space before it when echo is on and "-echo" when it is off. The
// spaces stop echoe, echok and "-echo" from matching the first search.
bool echo_is_on(const std::string& stty) {
    return stty.find(" echo ") != std::string::npos && stty.find("-echo ") == std::string::npos;
}

// Walks the whole dialogue at a real terminal. The API key and password never appear on screen,
// while the host does. Enter at the hidden key prompt still ends its line, because the guidance
// follows on the next line.
TEST(ConfigInitProgram, SecretsAreNotEchoedOnATerminal) {
    const ConfigHome home = config_home();
    TmuxSession session(in_terminal(home));
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_for_screen("Profile name (leave empty for default):"));
    session.send("Enter");
    ASSERT_TRUE(session.wait_for_screen("Controller host (e.g., https://quarn.local):"));
    session.send("http://127.0.0.1:9", true);
    session.send("Enter");
    ASSERT_TRUE(session.wait_for_screen("API key:"));
    session.send("SECRETKEY12345", true);
    session.send("Enter");
    ASSERT_TRUE(session.wait_for_screen("Username (leave empty to skip):"));
    session.send("admin", true);
    session.send("Enter");
    ASSERT_TRUE(session.wait_for_screen("Password:"));
    session.send("hunter2hunter2", true);
    session.send("Enter");
    ASSERT_TRUE(session.wait_for_screen("Save? (y/n):"));
    const std::string screen = session.screen();
    EXPECT_EQ(screen.find("SECRETKEY12345"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("hunter2"), std::string::npos) << screen;
    EXPECT_NE(screen.find("http://127.0.0.1:9"), std::string::npos) << screen;  // ordinary answers are echoed
    EXPECT_NE(screen.find("API key:\n  Create API keys at:"), std::string::npos) << screen;
    EXPECT_NE(screen.find("  api_key  = SECR\u20262345"), std::string::npos) << screen;
    session.send("y", true);
    session.send("Enter");
    // The done file shows the wrapper got past quarn and wrote the terminal mode, which is only
    // read after that.
    ASSERT_TRUE(TmuxSession::wait_for([&] { return fs::exists(home / "done"); }));
    EXPECT_EQ(read_file(home / "done"), "exit=0\n");
    EXPECT_TRUE(echo_is_on(read_file(home / "stty")));
    const std::string saved = home.config();
    EXPECT_NE(saved.find("api_key = \"SECRETKEY12345\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("password = \"hunter2hunter2\""), std::string::npos) << saved;
}

// The trap keeps bash alive after Ctrl-C. quarn exits with 130 (128 plus SIGINT's 2), echo is on
// again, no config file is written, and the half-typed key never showed.
TEST(ConfigInitProgram, CtrlCAtTheSecretPromptRestoresEcho) {
    const ConfigHome home = config_home();
    TmuxSession session(in_terminal(home));
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_for_screen("Profile name (leave empty for default):"));
    session.send("Enter");
    ASSERT_TRUE(session.wait_for_screen("Controller host"));
    session.send("http://127.0.0.1:9", true);
    session.send("Enter");
    ASSERT_TRUE(session.wait_for_screen("API key:"));
    session.send("half-typed", true);
    session.send("C-c");
    ASSERT_TRUE(TmuxSession::wait_for([&] { return fs::exists(home / "done"); }));
    EXPECT_EQ(read_file(home / "done"), "exit=130\n");  // ended by SIGINT, raised again
    EXPECT_TRUE(echo_is_on(read_file(home / "stty"))) << read_file(home / "stty");
    EXPECT_FALSE(fs::exists(home.config_file()));
    EXPECT_EQ(session.screen().find("half-typed"), std::string::npos);
}

// Bytes that are not valid UTF-8 at the secret prompt end the read with exit 2 and the message
// below. Standard error is redirected to a file, and the terminal's echo is still restored.
TEST(ConfigInitProgram, SecretThatIsNotUtf8FailsTheRead) {
    const ConfigHome home = config_home();
    TmuxSession session(in_terminal(home) + " 2>" + shell_quote((home / "err").string()));
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_for_screen("Profile name (leave empty for default):"));
    session.send("Enter");
    ASSERT_TRUE(session.wait_for_screen("Controller host"));
    session.send("http://127.0.0.1:9", true);
    session.send("Enter");
    ASSERT_TRUE(session.wait_for_screen("API key:"));
    session.send("key", true);
    session.send_bytes("ff");
    session.send("Enter");
    ASSERT_TRUE(TmuxSession::wait_for([&] { return fs::exists(home / "done"); }));
    EXPECT_EQ(read_file(home / "done"), "exit=2\n");
    EXPECT_EQ(read_file(home / "err"), "Error: Failed to read secret: stream did not contain valid UTF-8\n");
    EXPECT_TRUE(echo_is_on(read_file(home / "stty")));
    EXPECT_FALSE(fs::exists(home.config_file()));
}

// The connectivity test quotes the raw body of a refused health request: a hostile controller's
// escape sequences go whole and its other control characters are replaced, on a terminal or not.
TEST(ConfigInitProgram, ConnectivityTestKeepsControllerTextFromTheTerminal) {
    // Traced: the OSC and the colour CSI vanish, \r and \n give spaces, ESC c vanishes, DEL and
    // NEL each give U+FFFD, and the C1 CSI with "2J" vanishes, which gives the safe string below.
    sim::Sim sim;
    const std::string body =
        "no\x1b]0;owned\x07 entry\x1b[31m!\r\n\x1b"
        "c\x7f\xc2\x85\xc2\x9b"
        "2J";
    const std::string safe = "no entry!  \xEF\xBF\xBD\xEF\xBF\xBD";
    struct Case {
        int status;
        std::string report;
    };
    // A 401 points to the API key and a 500 to the host. In both cases the config is still saved
    // and init exits with 0.
    const Case cases[] = {
        {401, "  Verifying credentials... \u2718 Authentication failed: " + safe +
                  "\n  Config saved. Fix your API key and re-run 'quarn config init'.\n"},
        {500, "  Verifying credentials... \u2718 Connection failed: API error (500): " + safe +
                  "\n  Config saved. Check your host and re-run 'quarn config init'.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        sim.fault("GET", "/proxy/network/api/s/default/stat/health",
                  sim::Fault::status_with(c.status, body, "text/plain"));
        // A new home for each case keeps the first case's saved file from changing the second run.
        const ConfigHome home = config_home();
        auto result = home.run({"config", "init"}, {.stdin_text = init_answers_for(sim).text()});
        EXPECT_EQ(result.exit_code, 0);
        // Prompts are the only thing on standard output; the whole verification report goes to
        // standard error.
        EXPECT_TRUE(result.out.ends_with("Save? (y/n): ")) << result.out;
        EXPECT_EQ(result.err, c.report + "\n  \u2714 Configuration saved to " + home.config_file().string() +
                                  "\n\n  Next steps:\n"
                                  "    quarn system health   # verify connectivity\n"
                                  "    quarn clients list   # list connected clients\n"
                                  "    quarn devices list   # list network devices\n"
                                  "    quarn completions zsh  # shell completions\n\n");
    }
}

}  // namespace
}  // namespace quarn
