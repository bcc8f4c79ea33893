// The configuration file: where it lives, how one profile is read from it, and the guards
// that stop a command with set-up guidance when no host or API key is known.
//
// File: <config folder>/quarn/config.toml. Root keys form the default profile; each table
// under `profiles` is a named profile, self-contained (no fall-back to the root).
#pragma once

#include "base/exit_request.hpp"

#include <expected>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace quarn::config {

struct ProfileSettings {
    std::optional<std::string> host;
    std::optional<std::string> api_key;
    std::optional<std::string> username;
    std::optional<std::string> password;
    bool accept_invalid_certs = false;

    bool operator==(const ProfileSettings&) const = default;
};

// Full path of the configuration file, or "Could not determine config directory".
std::expected<std::filesystem::path, std::string> config_path();

// Reads the profile from the file at `path` (root keys when `profile` is absent). Never fails:
// a missing, unreadable, non-UTF-8 or invalid file gives empty settings silently; a named
// profile that is not there writes "Warning: Profile '{}' not found in config" to `warnings`.
ProfileSettings load_profile_from(const std::filesystem::path& path,
                                  const std::optional<std::string>& profile, std::ostream& warnings);

// load_profile_from on config_path(); an unknown config folder gives empty settings.
ProfileSettings load_profile(const std::optional<std::string>& profile, std::ostream& warnings);

// Return the value when present (even empty); otherwise write the set-up guidance to `err`
// and ask for exit code 2.
std::expected<std::string, ExitRequest> require_host(const std::optional<std::string>& host,
                                                     std::ostream& err);
std::expected<std::string, ExitRequest> require_api_key(const std::optional<std::string>& api_key,
                                                        std::ostream& err);

}  // namespace quarn::config
