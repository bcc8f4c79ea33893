/*
 * Tests configuration loading, which reads either a TOML file's root keys or one named table under
 * profiles and never mixes the two, with missing or unparseable files giving empty settings. The
 * table-driven test writes each file into a fresh temporary folder, calls load_profile_from with a
 * warnings stream, and checks both the settings and the warning text. A second test points the
 * user folders at a temporary tree to check which config file is found. The guard tests check that
 * require_host and require_api_key pass any present value through, even an empty one, and print
 * guidance with exit code 2 when it is absent.
 */
#include "config/config_file.hpp"

#include "support/scoped_env.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace quarn::config {
namespace {

using quarn::testing::ScopedUserFolders;
using quarn::testing::TempFolder;
using quarn::testing::write_file;

// Builds expected settings in field order host, api_key, username, password, accept_invalid_certs;
// trailing values default to absent and false.
ProfileSettings settings(std::optional<std::string> host, std::optional<std::string> api_key,
                         std::optional<std::string> username = {}, std::optional<std::string> password = {},
                         bool accept = false) {
    return ProfileSettings{host, api_key, username, password, accept};
}

// Root keys plus two profiles. Lab has no api_key or username, so the "lab" case proves that the
// root's values are not inherited.
const char* const kTwoProfiles =
    "host = \"root.example\"\n"
    "api_key = \"root-key\"\n"
    "username = \"admin\"\n"
    "[profiles.lab]\n"
    "host = \"lab.example\"\n"
    "accept_invalid_certs = true\n"
    "[profiles.home]\n"
    "host = \"home.example\"\n"
    "api_key = \"home-key\"\n"
    "password = \"pw\"\n";

TEST(LoadProfile, ReadsRootOrNamedProfileWithoutFallBack) {
    struct Case {
        const char* name;
        std::optional<std::string> file;  // absent: no file at all
        std::optional<std::string> profile;
        ProfileSettings expected;
        std::string warning;
    };
    // This is the only warning seen here: a named profile was asked for but no table for it
    // exists. Files that are missing, fail to parse or are not UTF-8 stay silent even for a named
    // profile.
    const std::string not_found_lab = "Warning: Profile 'lab' not found in config\n";
    const Case cases[] = {
        {"no file, root", std::nullopt, std::nullopt, {}, ""},
        {"no file, named", std::nullopt, "lab", {}, ""},
        {"root keys", kTwoProfiles, std::nullopt, settings("root.example", "root-key", "admin"), ""},
        {"named profile does not take root keys", kTwoProfiles, "lab",
         settings("lab.example", std::nullopt, std::nullopt, std::nullopt, true), ""},
        {"second profile", kTwoProfiles, "home", settings("home.example", "home-key", std::nullopt, "pw"),
         ""},
        {"names are case-sensitive", kTwoProfiles, "Lab", {}, "Warning: Profile 'Lab' not found in config\n"},
        {"invalid TOML (duplicate key), named", "host = \"a\"\nhost = \"b\"\n", "lab", {}, ""},
        {"invalid TOML, root", "host = \n", std::nullopt, {}, ""},
        {"not UTF-8", "host = \"\xff\"\n", std::nullopt, {}, ""},
        {"no profiles table", "host = \"h\"\n", "lab", {}, not_found_lab},
        {"profiles is a string", "profiles = \"lab\"\n", "lab", {}, not_found_lab},
        {"profile is a string", "[profiles]\nlab = \"x\"\n", "lab", {}, not_found_lab},
        {"wrong types count as missing",
         "host = 8443\napi_key = true\naccept_invalid_certs = \"true\"\n",
         std::nullopt,
         {},
         ""},
        {"only profiles, no name: empty, no warning", "[profiles.lab]\nhost = \"l\"\n", std::nullopt, {}, ""},
        {"dotted keys and inline tables",
         "profiles.lab.host = \"l\"\nprofiles.x = { host = \"x\", api_key = \"k\" }\n", "x",
         settings("x", "k"), ""},
        {"empty strings are present values", "host = \"\"\napi_key = \"\"\n", std::nullopt, settings("", ""),
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so a case without a file really has none, and its quarn
        // folder does not exist either.
        TempFolder folder;
        const auto path = folder / "quarn/config.toml";
        if (c.file) write_file(path, *c.file);
        std::ostringstream warnings;
        // When a value has the wrong type, such as a number host or a string accept_invalid_certs,
        // it comes back absent, not converted.
        EXPECT_EQ(load_profile_from(path, c.profile, warnings), c.expected);
        EXPECT_EQ(warnings.str(), c.warning);
    }
}

TEST(LoadProfile, FindsTheFileThroughTheConfigFolder) {
    TempFolder folder;
    write_file(folder / "config/quarn/config.toml", "host = \"from-xdg\"\n");
    write_file(folder / "home/.config/quarn/config.toml", "host = \"from-home\"\n");
    std::ostringstream warnings;
    {
        // With both home and config folders set, the config folder's file wins ("from-xdg") even
        // though home/.config holds one too.
        ScopedUserFolders user(folder, {.home = true, .config = true});
        EXPECT_EQ(config_path(), folder / "config/quarn/config.toml");
        EXPECT_EQ(load_profile(std::nullopt, warnings).host, "from-xdg");
    }
    {
        // With only home set, lookup falls back to home/.config/quarn/config.toml.
        ScopedUserFolders user(folder, {.home = true});
        EXPECT_EQ(load_profile(std::nullopt, warnings).host, "from-home");
    }
    {
        // With neither folder set, config_path fails with that message and load_profile gives
        // empty settings without a warning, even for a named profile.
        ScopedUserFolders user(folder, {});
        EXPECT_EQ(config_path(), std::unexpected(std::string("Could not determine config directory")));
        EXPECT_EQ(load_profile("lab", warnings), ProfileSettings{});
    }
    // The one stream is shared by all three scopes, so this proves none of them printed anything.
    EXPECT_EQ(warnings.str(), "");
}

TEST(Guards, PresentValuesPassUnchanged) {
    std::ostringstream err;
    // An empty string counts as present: only an absent value trips the guard.
    EXPECT_EQ(require_host(std::string(""), err), "");
    EXPECT_EQ(require_host(std::string("h"), err), "h");
    EXPECT_EQ(require_api_key(std::string(""), err), "");
    EXPECT_EQ(err.str(), "");
}

TEST(Guards, MissingValuesPrintGuidanceAndAskForExit2) {
    std::ostringstream host_err;
    auto host = require_host(std::nullopt, host_err);
    ASSERT_FALSE(host);
    EXPECT_EQ(host.error().code, 2);
    EXPECT_EQ(host_err.str(),
              "Error: No host specified.\n\n"
              "  Run 'quarn config init' for interactive setup, or:\n"
              "  - Set QUARN_HOST environment variable\n"
              "  - Use --host flag\n");

    std::ostringstream key_err;
    auto key = require_api_key(std::nullopt, key_err);
    ASSERT_FALSE(key);
    EXPECT_EQ(key.error().code, 2);
    // The key guidance adds a final line saying where to generate a key, which the host guidance
    // lacks.
    EXPECT_EQ(key_err.str(),
              "Error: No API key specified.\n\n"
              "  Run 'quarn config init' for interactive setup, or:\n"
              "  - Set QUARN_API_KEY environment variable\n"
              "  - Use --api-key flag\n\n"
              "  Generate an API key in Quarn Settings > API\n");
}

}  // namespace
}  // namespace quarn::config
