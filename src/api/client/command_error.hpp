// CommandError: how the main task holds a failed command: an ApiError, or any other
// failure (terminal, output writer, file) that carries only its message.
#pragma once

#include <string>
#include <variant>

#include "api/client/api_error.hpp"

namespace quarn {

// A failure that is not an ApiError; reported as general_error, exit code 1.
struct GeneralFailure {
    std::string message;
    friend bool operator==(const GeneralFailure&, const GeneralFailure&) = default;
};

using CommandError = std::variant<ApiError, GeneralFailure>;

// The kind of a failed command: the ApiError's classification, else general_error.
ErrorKind classify_error(const CommandError& error);

// The message of the JSON error object: the ApiError's display text (hint lines
// included), or the failure's own message.
std::string display_command_error(const CommandError& error);

}  // namespace quarn
