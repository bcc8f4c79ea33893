/*
 * Tests resolve_connection_settings, which merges command-line values over profile values field by
 * field and then requires that a host and an API key result. Any command-line value that is
 * present replaces the profile's, even an empty string. The trust flag ends true when either side
 * sets it. A missing host is reported before the key is checked, so a run never lists both
 * problems at once.
 */
#include "config/connection_settings.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace quarn::config {
namespace {

TEST(ResolveConnectionSettings, CommandLineWinsOverProfile) {
    const ProfileSettings profile{"p-host", "p-key", "p-user", "p-pass", false};
    struct Case {
        const char* name;
        CommandLineSettings command_line;
        ProfileSettings profile;
        ConnectionSettings expected;
    };
    // The sixth command-line field is the trust flag. Across these cases the result's trust is
    // true whenever the flag or the profile's value is true, and false only when both are false.
    const Case cases[] = {
        {"profile only", {}, profile, {"p-host", "p-key", "p-user", "p-pass", false}},
        {"command line only",
         {"c-host", "c-key", "c-user", "c-pass", std::nullopt, true},
         {},
         {"c-host", "c-key", "c-user", "c-pass", true}},
        {"mixed",
         {"c-host", std::nullopt, std::nullopt, "c-pass", std::nullopt, false},
         profile,
         {"c-host", "p-key", "p-user", "c-pass", false}},
        {"empty command-line text still wins",
         {"", "", std::nullopt, std::nullopt, std::nullopt, false},
         profile,
         {"", "", "p-user", "p-pass", false}},
        {"profile trust used when flag absent",
         {},
         {"h", "k", std::nullopt, std::nullopt, true},
         {"h", "k", std::nullopt, std::nullopt, true}},
        {"flag wins over profile false",
         {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true},
         profile,
         {"p-host", "p-key", "p-user", "p-pass", true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream err;
        EXPECT_EQ(resolve_connection_settings(c.command_line, c.profile, err), c.expected);
        // A successful merge writes nothing to the error stream.
        EXPECT_EQ(err.str(), "");
    }
}

TEST(ResolveConnectionSettings, MissingHostIsReportedAloneAndMissingKeyAfterIt) {
    std::ostringstream both;
    // With neither value anywhere, only the host error is printed and the API key is never
    // mentioned, so the user fixes one thing at a time.
    auto neither = resolve_connection_settings({}, {}, both);
    ASSERT_FALSE(neither);
    EXPECT_EQ(neither.error().code, 2);
    EXPECT_TRUE(both.str().starts_with("Error: No host specified.\n"));
    EXPECT_EQ(both.str().find("API key"), std::string::npos);

    std::ostringstream key_only;
    // The host comes from the profile and no key exists anywhere, so the key error is printed
    // instead.
    auto no_key = resolve_connection_settings({}, {"h", std::nullopt, {}, {}, false}, key_only);
    ASSERT_FALSE(no_key);
    EXPECT_EQ(no_key.error().code, 2);
    EXPECT_TRUE(key_only.str().starts_with("Error: No API key specified.\n"));
}

}  // namespace
}  // namespace quarn::config
