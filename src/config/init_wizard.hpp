// The setup wizard of `config init`: asks for a profile, host, API key and the optional
// Protect credentials, shows a summary with secrets masked, and on confirmation saves the
// answers through the atomic write. Talks only through the given streams (secrets are read
// without echo when standard input is a terminal); never writes to stderr nor exits.
#pragma once

#include <expected>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace quarn::config {

struct InitOutcome {
    std::string host;
    std::string api_key;
    std::optional<std::string> profile;

    bool operator==(const InitOutcome&) const = default;
};

// Writes the prompt, reads one line and returns it trimmed; end of input gives "".
std::expected<std::string, std::string> prompt_line(std::istream& in, std::ostream& out,
                                                    std::string_view prompt);

// prompt_line when stdin is no terminal; otherwise reads the line without echo.
std::expected<std::string, std::string> prompt_secret(std::istream& in, std::ostream& out,
                                                      std::string_view prompt, bool stdin_is_terminal);

// First 4 characters, "…" and last 4 for a secret of more than 8 characters; else "****".
std::string mask_secret(std::string_view secret);

// A saved configuration gives the outcome; the user's refusal gives nullopt (after "Cancelled.");
// any failure gives its text.
std::expected<std::optional<InitOutcome>, std::string> run_init_wizard(std::istream& in, std::ostream& out,
                                                                       const std::filesystem::path& path,
                                                                       bool stdin_is_terminal,
                                                                       bool accept_invalid_certs);

// mkdir -p with owner-only rights for every folder it creates.
std::expected<void, std::string> create_private_folders(const std::filesystem::path& folder);

}  // namespace quarn::config
