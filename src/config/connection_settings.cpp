/*
 * Merges the command line over the profile: whenever a command-line value is present it wins, even
 * when empty; otherwise the profile's value is used.
 */
#include "config/connection_settings.hpp"

#include "base/try.hpp"

namespace quarn::config {

std::expected<ConnectionSettings, ExitRequest> resolve_connection_settings(
    const CommandLineSettings& command_line, const ProfileSettings& profile, std::ostream& err) {
    ConnectionSettings settings;
    // QUARN_TRY assigns the value or returns the ExitRequest at once, so the API key check runs
    // only after the host is known.
    QUARN_TRY(settings.host, require_host(command_line.host ? command_line.host : profile.host, err));
    QUARN_TRY(settings.api_key,
              require_api_key(command_line.api_key ? command_line.api_key : profile.api_key, err));
    settings.username = command_line.username ? command_line.username : profile.username;
    settings.password = command_line.password ? command_line.password : profile.password;
    // Either source can turn certificate trust on; neither can turn off the other.
    settings.accept_invalid_certs = command_line.accept_invalid_certs || profile.accept_invalid_certs;
    return settings;
}

}  // namespace quarn::config
