// `config init`: runs the setup wizard on the console, then (once the API client exists) tests
// the saved credentials, and ends with a summary and suggested next commands on stderr.
#pragma once

#include "main/exit_request.hpp"

#include <expected>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace quarn::commands {

// The closing summary: where the file went and the next commands to try.
std::string config_init_summary(const std::filesystem::path& path, const std::optional<std::string>& profile);

// `accept_invalid_certs` is the command line's value (option or its environment variable),
// never the profile's. Unknown config folder: "Error: {}", exit 1; wizard failure: "Error: {}",
// exit 2; a declined save ends quietly with success.
std::expected<void, ExitRequest> run_config_init(bool accept_invalid_certs, std::istream& in, std::ostream& out,
                                                 bool stdin_is_terminal);

}  // namespace quarn::commands
