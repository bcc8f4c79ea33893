// `quarn config init` run as a program: piped, and in a real terminal where secrets are not
// echoed and Ctrl-C at a secret prompt leaves the terminal echoing again.
#include "support/run_process.hpp"
#include "support/scoped_env.hpp"
#include "support/tmux_session.hpp"

#include <gtest/gtest.h>

namespace quarn {
namespace {

using quarn::testing::read_file;
using quarn::testing::run_shell;
using quarn::testing::shell_quote;
using quarn::testing::TempFolder;
using quarn::testing::TmuxSession;
namespace fs = std::filesystem;

std::string environment(const TempFolder& temp) {
    return "env -u QUARN_HOST -u QUARN_API_KEY -u QUARN_PROFILE -u QUARN_ACCEPT_INVALID_CERTS HOME=" +
           shell_quote(temp.path().string()) + " XDG_CONFIG_HOME=" + shell_quote((temp / "config").string()) + " ";
}

TEST(ConfigInitProgram, PipedAnswersGiveTheExactDialogue) {
    TempFolder temp;
    const fs::path path = temp / "config/quarn/config.toml";
    auto result = run_shell("printf '\\nhttp://127.0.0.1:9\\nabcdefghijkl\\n\\ny\\n' | " + environment(temp) +
                            shell_quote(QUARN_BIN) + " config init 2>" + shell_quote((temp / "err").string()));
    EXPECT_EQ(result.status, 0);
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
              "  path     = " + path.string() + "\n"
              "\n"
              "Save? (y/n): ");
    EXPECT_EQ(read_file(path), "api_key = \"abcdefghijkl\"\nhost = \"http://127.0.0.1:9\"\n");
    EXPECT_NE(read_file(temp / "err").find("Configuration saved to " + path.string()), std::string::npos);
}

// The wrapper keeps the terminal after quarn ends so its mode can be read: a trap (not an
// ignored signal, which quarn would inherit) lets the shell survive Ctrl-C.
std::string in_terminal(const TempFolder& temp) {
    const std::string done = (temp / "done").string();
    return "bash --norc --noprofile -c " +
           shell_quote("trap : INT; " + environment(temp) + shell_quote(QUARN_BIN) + " config init; echo exit=$? > " +
                       shell_quote(done + ".tmp") + "; stty -a > " + shell_quote((temp / "stty").string()) + "; mv " +
                       shell_quote(done + ".tmp") + " " + shell_quote(done) + "; sleep 60");
}

bool echo_is_on(const std::string& stty) {
    return stty.find(" echo ") != std::string::npos && stty.find("-echo ") == std::string::npos;
}

TEST(ConfigInitProgram, SecretsAreNotEchoedOnATerminal) {
    TempFolder temp;
    TmuxSession session(in_terminal(temp));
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
    ASSERT_TRUE(TmuxSession::wait_for([&] { return fs::exists(temp / "done"); }));
    EXPECT_EQ(read_file(temp / "done"), "exit=0\n");
    EXPECT_TRUE(echo_is_on(read_file(temp / "stty")));
    const std::string saved = read_file(temp / "config/quarn/config.toml");
    EXPECT_NE(saved.find("api_key = \"SECRETKEY12345\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("password = \"hunter2hunter2\""), std::string::npos) << saved;
}

TEST(ConfigInitProgram, CtrlCAtTheSecretPromptRestoresEcho) {
    TempFolder temp;
    TmuxSession session(in_terminal(temp));
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_for_screen("Profile name (leave empty for default):"));
    session.send("Enter");
    ASSERT_TRUE(session.wait_for_screen("Controller host"));
    session.send("http://127.0.0.1:9", true);
    session.send("Enter");
    ASSERT_TRUE(session.wait_for_screen("API key:"));
    session.send("half-typed", true);
    session.send("C-c");
    ASSERT_TRUE(TmuxSession::wait_for([&] { return fs::exists(temp / "done"); }));
    EXPECT_EQ(read_file(temp / "done"), "exit=130\n");  // ended by SIGINT, raised again
    EXPECT_TRUE(echo_is_on(read_file(temp / "stty"))) << read_file(temp / "stty");
    EXPECT_FALSE(fs::exists(temp / "config/quarn/config.toml"));
    EXPECT_EQ(session.screen().find("half-typed"), std::string::npos);
}

TEST(ConfigInitProgram, SecretThatIsNotUtf8FailsTheRead) {
    TempFolder temp;
    TmuxSession session(in_terminal(temp) + " 2>" + shell_quote((temp / "err").string()));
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
    ASSERT_TRUE(TmuxSession::wait_for([&] { return fs::exists(temp / "done"); }));
    EXPECT_EQ(read_file(temp / "done"), "exit=2\n");
    EXPECT_EQ(read_file(temp / "err"), "Error: Failed to read secret: stream did not contain valid UTF-8\n");
    EXPECT_TRUE(echo_is_on(read_file(temp / "stty")));
    EXPECT_FALSE(fs::exists(temp / "config/quarn/config.toml"));
}

}  // namespace
}  // namespace quarn
