/*
 * Opens a Protect session and turns a failure into an ExitRequest after reporting it. The failure
 * is either a MissingCredential or an ApiError, and each is reported in its own way before the
 * caller is asked to exit.
 */
#include "commands/protect/protect_login.hpp"

#include "api/client/error_display.hpp"
#include "output/error_envelope.hpp"
#include "output/streams.hpp"

namespace quarn::commands {

std::expected<ProtectSession, ExitRequest> protect_login(std::string_view host,
                                                         const std::optional<std::string>& username,
                                                         const std::optional<std::string>& password,
                                                         bool accept_invalid_certs) {
    auto session = open_protect_session(host, username, password, accept_invalid_certs);
    if (session) return std::move(*session);
    if (const auto* missing = std::get_if<MissingCredential>(&session.error())) {
        // A missing credential gets a plain line on standard error and a fixed exit code of 2,
        // with no JSON error object.
        write_stderr(missing->message + "\n");
        return std::unexpected(ExitRequest{2});
    }
    // Any failure that is not a MissingCredential is read as an ApiError. If another alternative
    // reached this point, std::get would throw std::bad_variant_access.
    const ApiError& error = std::get<ApiError>(session.error());
    const ErrorKind kind = classify_error(error);
    print_error_envelope(kind, "Protect login failed: " + display_api_error(error));
    // The exit code comes from the same classified kind that the error object reports.
    return std::unexpected(ExitRequest{exit_code(kind)});
}

}  // namespace quarn::commands
