/*
 * Maps a CommandError to its classification and message: an ApiError goes to the API helpers, and
 * a GeneralFailure counts as a general error and shows its own message.
 */
#include "api/client/command_error.hpp"

#include "api/client/error_display.hpp"

namespace quarn {

ErrorKind classify_error(const CommandError& error) {
    if (auto* api = std::get_if<ApiError>(&error)) return classify_error(*api);
    return ErrorKind::GeneralError;
}

std::string display_command_error(const CommandError& error) {
    if (auto* api = std::get_if<ApiError>(&error)) return display_api_error(*api);
    return std::get<GeneralFailure>(error).message;
}

}  // namespace quarn
