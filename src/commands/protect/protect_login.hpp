// The Protect login of the camera commands' --full, with its failures reported: the client
// layer opens the session and prints nothing; the words go out here.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "api/client/protect_session.hpp"
#include "base/exit_request.hpp"

namespace quarn::commands {

// A missing credential writes its line to standard error (exit 2); any other failure writes
// the JSON error object with the message "Protect login failed: {display text}" and its kind,
// and asks to end with that kind's code.
std::expected<ProtectSession, ExitRequest> protect_login(std::string_view host,
                                                         const std::optional<std::string>& username,
                                                         const std::optional<std::string>& password,
                                                         bool accept_invalid_certs);

}  // namespace quarn::commands
