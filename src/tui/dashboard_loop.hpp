// run_dashboard: the `tui` command's loop. Owns the terminal, the dashboard state and the two
// channels; starts refresh passes and actions on the runtime; applies what they send; draws;
// waits up to 100 ms for a key; ends on a quit key or a terminal failure.
#pragma once

#include <cstdint>
#include <expected>

#include <asio/thread_pool.hpp>

#include "api/client/api_client.hpp"
#include "tui/dashboard_state.hpp"
#include "tui/terminal.hpp"

namespace quarn::tui {

std::expected<void, TerminalError> run_dashboard(const ApiClient& client, std::uint64_t interval_secs,
                                                 asio::thread_pool::executor_type executor);

// Step 5 of a pass: moves the client offset so that the selected row is among the `rows` shown.
void keep_selection_visible(DashboardState& state, std::size_t rows);

// Whether a refresh pass is due: at once when there was none yet (or an action asked for one),
// else when at least `interval_secs` whole seconds passed since the last result.
bool refresh_due(const std::optional<Clock::time_point>& last, std::uint64_t interval_secs,
                 Clock::time_point now);

}  // namespace quarn::tui
