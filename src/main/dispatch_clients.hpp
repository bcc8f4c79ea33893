// The main task's arm for the `clients` group: runs the body with the run's settings and
// turns its failure into what the one exit path reports.
#pragma once

#include <optional>

#include "api/client/api_client.hpp"
#include "commands/clients.hpp"
#include "main/run_command.hpp"
#include "output/fields.hpp"

namespace quarn {

CommandOutcome dispatch_clients(const CommandContext& context, const cli::ClientsCommand& command, ApiClient& api,
                                const std::optional<FieldSelection>& fields);

// A controller failure becomes its kind and display text (hint lines included); a lost write
// to standard output is general_error; an exit request passes through.
CommandOutcome command_outcome(const commands::ClientsResult& result);

}  // namespace quarn
