/*
 * Checks that the config, data and home folders come only from HOME, XDG_CONFIG_HOME and
 * XDG_DATA_HOME. Each table row sets or unsets the three variables through ScopedEnv, then
 * compares all three lookups with the expected optional paths.
 */
#include "platform/known_folders.hpp"

#include "support/scoped_env.hpp"

#include <gtest/gtest.h>

namespace quarn::platform {
namespace {

using quarn::testing::ScopedEnv;
using Path = std::optional<std::filesystem::path>;

TEST(KnownFolders, ResolvedFromTheEnvironmentOnly) {
    struct Case {
        std::optional<std::string> home, xdg_config, xdg_data;
        Path config, data, home_folder;
    };
    // An absolute XDG value wins. A relative or empty one falls back to HOME plus .config or
    // .local/share. With HOME unset or empty, only an absolute XDG value gives a folder.
    const Case cases[] = {
        {"/h", std::nullopt, std::nullopt, "/h/.config", "/h/.local/share", "/h"},
        {"/h", "/x/cfg", "/x/data", "/x/cfg", "/x/data", "/h"},
        {"/h", "relative/cfg", "relative/data", "/h/.config", "/h/.local/share", "/h"},  // relative: ignored
        {"/h", "", "", "/h/.config", "/h/.local/share", "/h"},
        {std::nullopt, "/x/cfg", std::nullopt, "/x/cfg", std::nullopt, std::nullopt},
        {"", std::nullopt, "/x/data", std::nullopt, "/x/data", std::nullopt},
        {std::nullopt, "rel", "rel", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        ScopedEnv home("HOME", c.home), config("XDG_CONFIG_HOME", c.xdg_config),
            data("XDG_DATA_HOME", c.xdg_data);
        SCOPED_TRACE(c.home.value_or("<unset>") + " " + c.xdg_config.value_or("<unset>"));
        EXPECT_EQ(config_folder(), c.config);
        EXPECT_EQ(data_folder(), c.data);
        EXPECT_EQ(home_folder(), c.home_folder);
    }
}

}  // namespace
}  // namespace quarn::platform
