/*
 * Sends a ports command to its body with std::visit, matching each argument type at compile time.
 * List, Show and Find are tested by name. Any other alternative takes the final branch and runs
 * the power cycle with its mac and port.
 */
#include "commands/ports.hpp"

namespace quarn::commands {

PortsResult run_ports_command(const cli::PortsCommand& command, PortsRun& run) {
    return std::visit(
        [&](const auto& args) -> PortsResult {
            using Args = std::decay_t<decltype(args)>;
            if constexpr (std::is_same_v<Args, cli::PortsCommand::List>) {
                return ports_list(args, run);
            } else if constexpr (std::is_same_v<Args, cli::PortsCommand::Show>) {
                return ports_show(args.mac, args.port, run);
            } else if constexpr (std::is_same_v<Args, cli::PortsCommand::Find>) {
                return ports_find(args.identifier, run);
            } else {
                return ports_cycle(args.mac, args.port, run);
            }
        },
        command.command);
}

}  // namespace quarn::commands
