/*
 * Picks out the commands that take over the terminal and runs their view, turning a terminal error
 * into a general error outcome. Every other command gets an empty optional, which leaves it to the
 * caller's ordinary dispatch.
 */
#include "main/dispatch_full_screen.hpp"

#include "tui/dashboard_loop.hpp"
#include "tui/port_view_loop.hpp"

namespace quarn {
namespace {

CommandOutcome outcome(std::expected<void, tui::TerminalError> done) {
    if (done) return {};
    return std::unexpected(CommandError{ErrorKind::GeneralError, done.error().message});
}

}  // namespace

std::optional<CommandOutcome> dispatch_full_screen(const CommandContext& context, const ApiClient& client) {
    const auto& command = context.cli.command.command;
    if (const auto* tui = std::get_if<cli::Commands::Tui>(&command)) {
        return outcome(tui::run_dashboard(client, tui->interval, context.runtime.executor()));
    }
    if (const auto* devices = std::get_if<cli::DevicesCommand>(&command)) {
        // Only the --live form is a full-screen view; plain `devices ports` falls through to the
        // ordinary arm.
        if (const auto* ports = std::get_if<cli::DevicesCommand::Ports>(&devices->command); ports && ports->live) {
            return outcome(tui::run_port_live_view(client, ports->mac, ports->interval));
        }
    }
    if (const auto* group = std::get_if<cli::PortsCommand>(&command)) {
        // `ports list --live` also needs a MAC; without one it falls through to the ordinary list.
        if (const auto* list = std::get_if<cli::PortsCommand::List>(&group->command); list && list->live && list->mac) {
            return outcome(tui::run_port_live_view(client, *list->mac, list->interval));
        }
    }
    return std::nullopt;
}

}  // namespace quarn
