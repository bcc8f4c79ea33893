// `config init`: runs the setup wizard on the console, then tests the saved credentials with one
// health request (offering to trust a controller whose certificate failed verification), and
// ends with a summary and suggested next commands on stderr.
#pragma once

#include "base/exit_request.hpp"
#include "config/init_wizard.hpp"

#include <expected>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace quarn::commands {

// The closing summary: where the file went and the next commands to try.
std::string config_init_summary(const std::filesystem::path& path, const std::optional<std::string>& profile);

// The connectivity test after a save, reported on stderr. `accept` starts as the command line's
// value; when the transport fails to verify the certificate and stdin is a terminal, the user
// may trust the controller: accept_invalid_certs = true is saved (in the outcome's profile) and
// the test runs once more. Never fails: every outcome is a line and an advice.
void verify_saved_settings(const config::InitOutcome& outcome, const std::filesystem::path& path, bool accept,
                           std::istream& in, bool stdin_is_terminal);

// `accept_invalid_certs` is the command line's value (option or its environment variable),
// never the profile's. Unknown config folder: "Error: {}", exit 1; wizard failure: "Error: {}",
// exit 2; a declined save ends quietly with success.
std::expected<void, ExitRequest> run_config_init(bool accept_invalid_certs, std::istream& in,
                                                 std::ostream& out, bool stdin_is_terminal);

}  // namespace quarn::commands
