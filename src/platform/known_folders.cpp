/*
 * Resolves the per-user folders from environment variables alone and never touches the file
 * system, so a returned folder may not exist.
 */
#include "platform/known_folders.hpp"

#include <cstdlib>
#include <string_view>

namespace quarn::platform {

namespace {

// An unset variable and an empty one are treated alike: both give nullopt.
std::optional<std::filesystem::path> env_path(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::filesystem::path(value);
}

// XDG base directories: a relative value is invalid and must be ignored.
std::optional<std::filesystem::path> xdg_or_home(const char* xdg_name, std::string_view under_home) {
    // A relative XDG value falls through to HOME: XDG_CONFIG_HOME=conf with HOME=/home/u gives
    // /home/u/.config.
    if (auto xdg = env_path(xdg_name); xdg && xdg->is_absolute()) return xdg;
    if (auto home = home_folder()) return *home / std::filesystem::path(under_home);
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> home_folder() { return env_path("HOME"); }

std::optional<std::filesystem::path> config_folder() { return xdg_or_home("XDG_CONFIG_HOME", ".config"); }

std::optional<std::filesystem::path> data_folder() { return xdg_or_home("XDG_DATA_HOME", ".local/share"); }

}  // namespace quarn::platform
