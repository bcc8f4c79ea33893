/*
 * Turns a command body's result into the outcome the exit path reads. The failure variant is
 * dispatched by its type, so each of the three failure kinds gets its own mapping.
 */
#include "commands/shared/command_outcome.hpp"

#include "api/client/error_display.hpp"

namespace quarn {

// On success the outcome is empty; only failures need the visit below.
CommandOutcome command_outcome(const BodyResult& result) {
    if (result) return {};
    return std::visit(
        [](const auto& failure) -> CommandOutcome {
            using T = std::decay_t<decltype(failure)>;
            // A controller failure keeps both its classified kind and its full display text, hint
            // lines included.
            if constexpr (std::is_same_v<T, ApiError>) {
                return std::unexpected(CommandError{classify_error(failure), display_api_error(failure)});
            } else if constexpr (std::is_same_v<T, WriteError>) {
                // A lost write carries no kind of its own, so it becomes a general error with its
                // message.
                return std::unexpected(CommandError{ErrorKind::GeneralError, failure.message});
            } else {
                // An exit request has already written its messages, so it is passed on as it
                // stands.
                return std::unexpected(failure);
            }
        },
        result.error());
}

}  // namespace quarn
