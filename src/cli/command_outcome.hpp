// What a command's handler returns: success, a failure for the one exit path to report (its
// JSON error object's kind and message; the process ends with the kind's exit code), or a
// request to end with a code after the routine has written its own messages.
#pragma once

#include <expected>
#include <string>
#include <variant>

#include "base/error_kind.hpp"
#include "base/exit_request.hpp"

namespace quarn {

struct CommandError {
    ErrorKind kind;
    std::string message;
};

using CommandOutcome = std::expected<void, std::variant<CommandError, ExitRequest>>;

}  // namespace quarn
