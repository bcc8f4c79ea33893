// The main task's arms for the read-only report groups: networks, port-forwards, events,
// system and WAN. Each runs its body with the run's output mode and hands a failure to the
// one exit path.
#pragma once

#include <type_traits>

#include "api/client/api_client.hpp"
#include "main/cli.hpp"
#include "main/run_command.hpp"

namespace quarn {

template <class Group>
inline constexpr bool is_report_group =
    std::is_same_v<Group, cli::Commands::Networks> || std::is_same_v<Group, cli::PortForwardsCommand> ||
    std::is_same_v<Group, cli::EventsCommand> || std::is_same_v<Group, cli::SystemCommand> ||
    std::is_same_v<Group, cli::WanCommand>;

CommandOutcome dispatch_group(const CommandContext& context, const cli::Commands::Networks& group, ApiClient& api);
CommandOutcome dispatch_group(const CommandContext& context, const cli::PortForwardsCommand& group, ApiClient& api);
// The checked --fields selection comes from the context.
CommandOutcome dispatch_group(const CommandContext& context, const cli::EventsCommand& group, ApiClient& api);
CommandOutcome dispatch_group(const CommandContext& context, const cli::SystemCommand& group, ApiClient& api);
CommandOutcome dispatch_group(const CommandContext& context, const cli::WanCommand& group, ApiClient& api);

}  // namespace quarn
