// How the command bodies' failures reach the one exit path: a controller failure becomes its
// kind and display text (hint lines included), a lost write to standard output is
// general_error, and an exit request (messages already written) passes through.
#pragma once

#include <expected>
#include <variant>

#include "api/client/api_error.hpp"
#include "base/exit_request.hpp"
#include "cli/command_outcome.hpp"
#include "output/streams.hpp"

namespace quarn {

// What a command body returns (the clients and devices groups use exactly this type).
using BodyFailure = std::variant<ApiError, WriteError, ExitRequest>;
using BodyResult = std::expected<void, BodyFailure>;

CommandOutcome command_outcome(const BodyResult& result);

}  // namespace quarn
