/*
 * Overloads, one per report group, that pass the group record, the API client and the output mode
 * to that group's run function and convert its result with command_outcome. Overload resolution on
 * the group type picks the arm; only events also receives the context's checked --fields
 * selection.
 */
#include "main/dispatch_groups.hpp"

#include "commands/events.hpp"
#include "commands/networks.hpp"
#include "commands/port_forwards.hpp"
#include "commands/system.hpp"
#include "commands/wan.hpp"
#include "main/command_outcome.hpp"

namespace quarn {

// Networks is the Commands alternative itself, so its optional subcommand reaches the run function
// unchanged.
CommandOutcome dispatch_group(const CommandContext& context, const cli::Commands::Networks& group, ApiClient& api) {
    return command_outcome(commands::run_networks_command(group, api, context.output));
}

CommandOutcome dispatch_group(const CommandContext& context, const cli::PortForwardsCommand& group, ApiClient& api) {
    return command_outcome(commands::run_port_forwards_command(group, api, context.output));
}

CommandOutcome dispatch_group(const CommandContext& context, const cli::EventsCommand& group, ApiClient& api) {
    return command_outcome(commands::run_events_command(group, api, context.output, context.fields));
}

CommandOutcome dispatch_group(const CommandContext& context, const cli::SystemCommand& group, ApiClient& api) {
    return command_outcome(commands::run_system_command(group, api, context.output));
}

CommandOutcome dispatch_group(const CommandContext& context, const cli::WanCommand& group, ApiClient& api) {
    return command_outcome(commands::run_wan_command(group, api, context.output));
}

}  // namespace quarn
