// ErrorKind: how a failed command is classified — the kind word written into the JSON
// error object and the process exit code that goes with it.
#pragma once

#include <array>
#include <string_view>

namespace quarn {

enum class ErrorKind {
    GeneralError,
    ConfigError,
    ConfirmationRequired,
    AuthError,
    NotFound,
    Unsupported,
    ClientError,
    RetryLater,
    ApiError,
    Conflict,
};

struct ErrorKindInfo {
    ErrorKind kind;
    std::string_view word;
    int exit_code;
};

// Declared once; the error object, the exit path and the command schema all read this table.
inline constexpr std::array<ErrorKindInfo, 10> error_kinds{{
    {ErrorKind::GeneralError, "general_error", 1},
    {ErrorKind::ConfigError, "config_error", 2},
    {ErrorKind::ConfirmationRequired, "confirmation_required", 2},
    {ErrorKind::AuthError, "auth_error", 3},
    {ErrorKind::NotFound, "not_found", 4},
    {ErrorKind::Unsupported, "unsupported", 4},
    {ErrorKind::ClientError, "client_error", 5},
    {ErrorKind::RetryLater, "retry_later", 5},
    {ErrorKind::ApiError, "api_error", 5},
    {ErrorKind::Conflict, "conflict", 6},
}};

constexpr const ErrorKindInfo& info(ErrorKind kind) { return error_kinds[static_cast<std::size_t>(kind)]; }
constexpr std::string_view kind_word(ErrorKind kind) { return info(kind).word; }
constexpr int exit_code(ErrorKind kind) { return info(kind).exit_code; }

}  // namespace quarn
