/*
 * Tests the interactive config init wizard by feeding it scripted answers from a string stream,
 * capturing everything it prints, and then inspecting the file it wrote. The helpers run the
 * wizard with stdin marked as not a terminal and read a path's permission bits. The tests cover
 * secret masking, line prompting, a first run and a repeat run in which saved values become
 * bracketed defaults, how an existing document is merged or replaced, and cancellations and
 * failures that must leave the file as it was. ConfigHome supplies a temporary home holding the
 * config file path.
 */
#include "config/init_wizard.hpp"

#include "config/config_file.hpp"
#include "config/toml_document.hpp"
#include "support/config_home.hpp"
#include "support/scoped_env.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sstream>

namespace quarn::config {
namespace {

using quarn::testing::ConfigHome;
using quarn::testing::InitAnswers;
using quarn::testing::read_file;
using quarn::testing::write_file;
namespace fs = std::filesystem;

// The result is an error string on failure, an empty optional when the user declines to save, and
// the saved outcome otherwise.
struct WizardRun {
    std::expected<std::optional<InitOutcome>, std::string> result;
    std::string transcript;
};

WizardRun run(const fs::path& path, const std::string& input, bool accept = false) {
    std::istringstream in(input);
    std::ostringstream out;
    // Input comes from a string, so the wizard is told stdin is not a terminal. The accept
    // argument plays the accept-invalid-certs flag.
    auto result = run_init_wizard(in, out, path, /*stdin_is_terminal=*/false, accept);
    return {std::move(result), out.str()};
}

// Masks to the permission bits only, so comparisons with 0600 or 0700 ignore the file-type bits. A
// failed stat fails the test and leaves the zeroed info.
mode_t mode_of(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mode & 0777;
}

TEST(MaskSecret, ShowsEndsOfLongSecretsOnly) {
    struct Case {
        std::string secret, masked;
    };
    // A secret of eight characters or fewer becomes "****". Longer ones keep their first four and
    // last four characters around an ellipsis, counted in characters, not bytes. Eight "ä" take 16
    // bytes but are still masked whole, while "ä1ä2ä3ä4ä" (9 characters) keeps "ä1ä2" and "3ä4ä".
    const Case cases[] = {
        {"", "****"},
        {"12345678", "****"},
        {"123456789", "1234\u20266789"},
        {"abcdefghijkl", "abcd\u2026ijkl"},
        {"\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4", "****"},  // 8 characters, 16 bytes
        {"\u00e41\u00e42\u00e43\u00e44\u00e4", "\u00e41\u00e42\u20263\u00e44\u00e4"},
    };
    for (const auto& c : cases) EXPECT_EQ(mask_secret(c.secret), c.masked) << c.secret;
}

TEST(PromptLine, TrimsAndTreatsEndOfInputAsEmpty) {
    // Trimming removes tabs, the trailing ideographic space U+3000 and the CRLF ending, not just
    // ASCII spaces.
    std::istringstream in(" \t answer \u3000\r\n");
    std::ostringstream out;
    EXPECT_EQ(prompt_line(in, out, "Q: "), "answer");
    // The second prompt meets end of input and returns an empty answer rather than an error,
    // though its prompt text is still written.
    EXPECT_EQ(prompt_line(in, out, "Again: "), "");
    EXPECT_EQ(out.str(), "Q: Again: ");
    EXPECT_EQ(prompt_secret(in, out, "Secret: ", false), "");
}

TEST(PromptLine, WriteFailureIsAnError) {
    std::istringstream in("x\n");
    std::ostringstream out;
    // The badbit makes writing the prompt fail, which turns into an error for a single prompt and
    // for the whole wizard.
    out.setstate(std::ios::badbit);
    EXPECT_FALSE(prompt_line(in, out, "Q: "));
    EXPECT_FALSE(run_init_wizard(in, out, "/nonexistent/config.toml", false, false));
}

TEST(InitWizard, FirstRunTranscriptAndFile) {
    const ConfigHome home;
    const auto path = home.config_file();
    // InitAnswers builds one input line per question; any field left out is an empty answer.
    WizardRun first = run(path, InitAnswers{.host = "quarn.lan", .api_key = "abcdefghijkl"}.text());
    EXPECT_EQ(first.transcript,
              "Profile name (leave empty for default): "
              "Controller host (e.g., https://quarn.local): "
              "API key: "
              "  Create API keys at: Quarn Network \u2192 Settings \u2192 API\n"
              "\n"
              "Protect direct API credentials (optional, for --full camera details):\n"
              "Username (leave empty to skip): "
              "\n"
              "Configuration:\n"
              "  host     = quarn.lan\n"
              "  api_key  = abcd\u2026ijkl\n"
              "  path     = " +
                  path.string() +
                  "\n"
                  "\n"
                  "Save? (y/n): ");
    ASSERT_TRUE(first.result) << first.result.error();
    EXPECT_EQ(*first.result, (InitOutcome{"quarn.lan", "abcdefghijkl", std::nullopt}));
    // Keys are written in sorted order (api_key before host), and there is no username because
    // that question was skipped.
    EXPECT_EQ(home.config(), "api_key = \"abcdefghijkl\"\nhost = \"quarn.lan\"\n");
    EXPECT_EQ(mode_of(path), 0600u);
    // The wizard creates both the quarn folder and its parent config folder with mode 0700, and
    // the file with 0600.
    EXPECT_EQ(mode_of(path.parent_path()), 0700u);
    EXPECT_EQ(mode_of(path.parent_path().parent_path()), 0700u);

    // Again with empty answers everywhere: every default is taken, nothing changes.
    WizardRun second = run(path, InitAnswers{.save = "YES"}.text());
    EXPECT_EQ(second.transcript,
              "Profile name (leave empty for default): "
              "Controller host [quarn.lan]: "
              "API key [abcd\u2026ijkl]: "
              "\n"
              "Protect direct API credentials (optional, for --full camera details):\n"
              "Username (leave empty to skip): "
              "\n"
              "Configuration:\n"
              "  host     = quarn.lan\n"
              "  api_key  = abcd\u2026ijkl\n"
              "  path     = " +
                  path.string() +
                  "\n"
                  "\n"
                  "Save? (y/n): ");
    ASSERT_TRUE(second.result);
    EXPECT_EQ(*second.result, (InitOutcome{"quarn.lan", "abcdefghijkl", std::nullopt}));
    EXPECT_EQ(home.config(), "api_key = \"abcdefghijkl\"\nhost = \"quarn.lan\"\n");
}

TEST(InitWizard, ProtectCredentialsTrustAndDefaults) {
    const ConfigHome home;
    const auto path = home.config_file();
    WizardRun first =
        run(path,
            InitAnswers{.host = "h", .api_key = "12345678", .username = "admin", .password = "secret"}.text(),
            /*accept=*/true);
    ASSERT_TRUE(first.result);
    // The password prompt appears only after a username is given. Nothing typed is echoed after
    // it, just a newline.
    EXPECT_NE(first.transcript.find("Username (leave empty to skip): Password: \n"), std::string::npos);
    EXPECT_NE(first.transcript.find("  api_key  = ****\n"
                                    "  username = admin\n"
                                    "  password = ****\n"
                                    "  accept_invalid_certs = true\n"),
              std::string::npos);
    // The password text appears nowhere in the transcript, not even masked by its ends.
    EXPECT_EQ(first.transcript.find("secret"), std::string::npos);
    EXPECT_EQ(load_profile_from(path, std::nullopt, std::cerr),
              (ProfileSettings{"h", "12345678", "admin", "secret", true}));

    // The saved trust carries over without the flag; defaults show in brackets, the password never.
    // The saved username is kept, so the password is asked too: every answer empty.
    WizardRun second = run(path, "\n\n\n\n\ny\n");
    ASSERT_TRUE(second.result);
    EXPECT_NE(second.transcript.find("API key [****]: \n"), std::string::npos);
    EXPECT_NE(second.transcript.find("Username [admin]: Password [****]: \n"), std::string::npos);
    EXPECT_NE(second.transcript.find("  accept_invalid_certs = true\n"), std::string::npos);
    EXPECT_EQ(load_profile_from(path, std::nullopt, std::cerr),
              (ProfileSettings{"h", "12345678", "admin", "secret", true}));
}

TEST(InitWizard, SavesDocumentAsAnswered) {
    struct Case {
        const char* name;
        std::optional<std::string> existing;
        std::string input;
        bool accept;
        std::string expected_file;
        std::optional<std::string> profile;
    };
    // A root save keeps unknown root keys and all profiles. A profile save rebuilds only that
    // profile from known keys. A false or non-boolean trust value is dropped, and a file that
    // fails to parse or is not UTF-8 is replaced whole. Root keys come first, then profile tables,
    // with keys sorted within each.
    const Case cases[] = {
        {"new profile gets no root defaults, root stays",
         "host = \"root\"\napi_key = \"rootkey\"\nextra = 1\n", "lab\nlabhost\nlabkey\n\ny\n", false,
         "api_key = \"rootkey\"\nextra = 1\nhost = \"root\"\n\n[profiles.lab]\napi_key = \"labkey\"\nhost = "
         "\"labhost\"\n",
         "lab"},
        {"profile's unknown keys are dropped, other profiles kept",
         "[profiles.lab]\nhost = \"old\"\napi_key = \"k\"\ncolour = \"red\"\n[profiles.home]\nhost = \"o\"\n",
         "lab\n\n\n\ny\n", false,
         "[profiles.home]\nhost = \"o\"\n\n[profiles.lab]\napi_key = \"k\"\nhost = \"old\"\n", "lab"},
        {"root save keeps unknown keys and profiles, drops false trust",
         "host = \"h\"\napi_key = \"k\"\nextra = true\naccept_invalid_certs = \"no\"\n[profiles.lab]\nhost = "
         "\"l\"\n",
         "\nnew\n\n\ny\n", false,
         "api_key = \"k\"\nextra = true\nhost = \"new\"\n\n[profiles.lab]\nhost = \"l\"\n", std::nullopt},
        {"trust flag saved in profile", std::nullopt, "lab\nh\nk\n\ny\n", true,
         "[profiles.lab]\naccept_invalid_certs = true\napi_key = \"k\"\nhost = \"h\"\n", "lab"},
        {"invalid TOML replaced whole", "host = \"a\"\nhost = \"b\"\n", "\nh\nk\n\ny\n", false,
         "api_key = \"k\"\nhost = \"h\"\n", std::nullopt},
        {"non-UTF-8 file replaced whole", "host = \"\xff\"\n", "\nh\nk\n\ny\n", false,
         "api_key = \"k\"\nhost = \"h\"\n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ConfigHome home;
        if (c.existing) home.write_config(*c.existing);
        WizardRun r = run(home.config_file(), c.input, c.accept);
        ASSERT_TRUE(r.result) << r.result.error();
        ASSERT_TRUE(*r.result);
        // The outcome's profile is the answered name, or absent for the root.
        EXPECT_EQ((*r.result)->profile, c.profile);
        EXPECT_EQ(home.config(), c.expected_file);
        if (c.profile) {
            // A profile save names the profile in the summary heading.
            EXPECT_NE(r.transcript.find("Configuration (profile: " + *c.profile + "):\n"), std::string::npos);
        }
    }
}

TEST(InitWizard, InvalidFileWarnsOnStdoutAndOffersNoDefaults) {
    const ConfigHome home;
    const auto path = home.config_file();
    home.write_config("host = \"a\"\nhost = \"b\"\n");
    // The parse warning goes to the transcript, not to an error stream. No defaults are offered,
    // so an empty host answer fails with "Host is required".
    WizardRun r = run(path, "\n\n");
    EXPECT_TRUE(
        r.transcript.starts_with("Warning: Existing config at " + path.string() + " is invalid TOML: "));
    EXPECT_NE(r.transcript.find("\nA new config will be created.\n\nProfile name (leave empty for default): "
                                "Controller host (e.g., "),
              std::string::npos);
    EXPECT_EQ(r.result, std::unexpected(std::string("Host is required")));
}

TEST(InitWizard, RefusalsAndFailuresLeaveTheFileAlone) {
    struct Case {
        const char* name;
        std::string input;
        std::expected<std::optional<InitOutcome>, std::string> result;
        bool cancelled_text;
    };
    // A readable file whose profiles key is a string, so the final check proves that neither
    // cancelling nor failing rewrote it.
    const std::string existing = "profiles = \"x\"\n";
    // Answering "n", giving an empty answer or reaching end of input at the save question cancels:
    // the result holds an empty optional and the transcript ends with "Cancelled.". A missing host
    // or key, a non-table profiles key and a non-UTF-8 answer are errors without that text.
    const Case cases[] = {
        {"n", "\nh\nk\n\nn\n", std::optional<InitOutcome>{}, true},
        {"empty answer", "\nh\nk\n\n\n", std::optional<InitOutcome>{}, true},
        {"end of input at the question", "\nh\nk\n\n", std::optional<InitOutcome>{}, true},
        {"end of input before the host", "", std::unexpected(std::string("Host is required")), false},
        {"end of input before the key", "\nh\n", std::unexpected(std::string("API key is required")), false},
        {"profiles is not a table", "lab\nh\nk\n\ny\n",
         std::unexpected(std::string("'profiles' key exists but is not a table")), false},
        // An answer that is not UTF-8 could not be saved as typed: it fails the read.
        {"profile not UTF-8", "lab\xff\nh\nk\n\ny\n",
         std::unexpected(std::string("stream did not contain valid UTF-8")), false},
        {"host not UTF-8", "\nh\xff\nk\n\ny\n",
         std::unexpected(std::string("stream did not contain valid UTF-8")), false},
        {"key not UTF-8", "\nh\nk\xc3\n\ny\n",
         std::unexpected(std::string("stream did not contain valid UTF-8")), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ConfigHome home;
        home.write_config(existing);
        WizardRun r = run(home.config_file(), c.input);
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(r.transcript.ends_with("Cancelled.\n"), c.cancelled_text);
        EXPECT_EQ(home.config(), existing);
    }
}

TEST(InitWizard, FolderThatCannotBeCreated) {
    const ConfigHome home;
    // A plain file sits where the .config folder belongs, so creating the folder fails with
    // ENOTDIR. The message carries the OS text and its error number.
    const auto blocker = home / ".config";  // the config folder, a plain file here
    write_file(blocker, "a plain file");
    WizardRun r = run(home.config_file(), InitAnswers{.host = "h", .api_key = "k"}.text());
    EXPECT_EQ(r.result, std::unexpected(
                            std::string("Failed to create config directory: Not a directory (os error 20)")));
    // The blocking file is left exactly as it was.
    EXPECT_EQ(read_file(blocker), "a plain file");
}

}  // namespace
}  // namespace quarn::config
