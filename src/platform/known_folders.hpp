// The per-user folders quarn keeps files in, resolved from the environment only
// (XDG base directories and HOME); a folder that cannot be resolved is unknown (nullopt).
#pragma once

#include <filesystem>
#include <optional>

namespace quarn::platform {

// $XDG_CONFIG_HOME when set and absolute, else $HOME/.config; unknown when neither.
std::optional<std::filesystem::path> config_folder();

// $XDG_DATA_HOME when set and absolute, else $HOME/.local/share; unknown when neither.
std::optional<std::filesystem::path> data_folder();

// $HOME; unknown when unset or empty.
std::optional<std::filesystem::path> home_folder();

}  // namespace quarn::platform
