// The full-screen views: the `tui` dashboard's row (alias `top`) and the live port view that
// `devices ports MAC --live` and `ports list MAC --live` hand the terminal to.
#pragma once

#include <cstdint>
#include <string_view>

#include "cli/command_row.hpp"
#include "commands/shared/command_context.hpp"

namespace quarn {

struct TuiOptions {
    std::uint64_t interval = 2;
};

cli::Table full_screen_rows();

// A terminal failure is a general_error with its text, reported after the terminal has been
// restored.
CommandOutcome live_port_view(const CommandContext& context, std::string_view mac, std::uint64_t interval);

}  // namespace quarn
