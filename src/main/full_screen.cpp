/*
 * Registers the `tui` command (alias `top`), whose handler runs the dashboard loop on the
 * runtime's executor, and provides the live port view. Both views pass their terminal result
 * through one helper that turns a failure into a general error.
 */
#include "main/full_screen.hpp"

#include "base/try.hpp"
#include "commands/shared/shared_args.hpp"
#include "main/runtime.hpp"
#include "tui/dashboard_loop.hpp"
#include "tui/port_view_loop.hpp"

namespace quarn {
namespace {

// An empty expected becomes an empty outcome. A terminal error keeps only its message, reported
// with kind GeneralError.
CommandOutcome outcome(std::expected<void, tui::TerminalError> done) {
    QUARN_TRY_VOID_MAP_ERROR(std::move(done), [](tui::TerminalError error) {
        return CommandError{ErrorKind::GeneralError, std::move(error.message)};
    });
    return {};
}

CommandOutcome dashboard(const TuiOptions& options, CommandContext& context) {
    return outcome(tui::run_dashboard(*context.api, options.interval, context.runtime.executor()));
}

constexpr cli::ArgSpec tui_args[] = {
    commands::interval_option<&TuiOptions::interval>("Refresh interval in seconds")};

// The row is built in an immediately invoked lambda so that the alias can be set on the value
// `cli::command` returns while the row stays constexpr.
constexpr cli::CommandRow tui_row = [] {
    auto row = cli::command<TuiOptions, dashboard>(
        "tui", "Interactive TUI dashboard with real-time bandwidth and device status", tui_args,
        cli::Needs::Controller,
        {.note = "Interactive TUI. Keys: q quit, s sort, tab focus, / filter, up/down scroll"});
    row.alias = "top";
    return row;
}();

constexpr cli::CommandRow rows[] = {tui_row};

}  // namespace

cli::Table full_screen_rows() { return rows; }

CommandOutcome live_port_view(const CommandContext& context, std::string_view mac, std::uint64_t interval) {
    return outcome(tui::run_port_live_view(*context.api, mac, interval));
}

}  // namespace quarn
