// The main task's arms for the full-screen views: `tui` (alias `top`) and the `--live` forms
// of `devices ports MAC` and `ports list MAC`.
#pragma once

#include <optional>

#include "api/client/api_client.hpp"
#include "main/run_command.hpp"

namespace quarn {

// Runs the view when the command is one of them; nothing for every other command. A terminal
// failure is a general_error with its text, reported after the terminal has been restored.
std::optional<CommandOutcome> dispatch_full_screen(const CommandContext& context, const ApiClient& client);

}  // namespace quarn
