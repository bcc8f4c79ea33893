// Connection settings of one run: the command line's values (option, else its QUARN_
// environment variable) win over the profile's; host and API key are required.
#pragma once

#include "base/exit_request.hpp"
#include "config/config_file.hpp"

#include <expected>
#include <iosfwd>
#include <optional>
#include <string>

namespace quarn::config {

// What the command line (with its environment fall-backs already merged) says.
struct CommandLineSettings {
    std::optional<std::string> host;
    std::optional<std::string> api_key;
    std::optional<std::string> username;
    std::optional<std::string> password;
    std::optional<std::string> profile;
    bool accept_invalid_certs = false;
};

struct ConnectionSettings {
    std::string host;
    std::string api_key;
    std::optional<std::string> username;
    std::optional<std::string> password;
    bool accept_invalid_certs = false;

    bool operator==(const ConnectionSettings&) const = default;
};

// Merges the command line over the profile. A missing host is reported before the API key
// is looked at, so a run missing both reports only the host; guidance goes to `err`.
std::expected<ConnectionSettings, ExitRequest> resolve_connection_settings(
    const CommandLineSettings& command_line, const ProfileSettings& profile, std::ostream& err);

}  // namespace quarn::config
