/*
 * Sends a parsed clients command to its body by visiting the command variant, one clients_* call
 * per alternative, with set-fixed-ip checking its address before the body runs.
 */
#include "commands/clients.hpp"

#include "output/streams.hpp"

namespace quarn::commands {

ClientsResult run_clients_command(const cli::ClientsCommand& command, ClientsRun& run) {
    using C = cli::ClientsCommand;
    return std::visit(
        [&](const auto& args) -> ClientsResult {
            using T = std::decay_t<decltype(args)>;
            // Each branch is chosen at compile time, so only the matching call is built for each
            // alternative.
            if constexpr (std::is_same_v<T, C::List>) {
                return clients_list(args, run);
            } else if constexpr (std::is_same_v<T, C::Show>) {
                return clients_show(args, run);
            } else if constexpr (std::is_same_v<T, C::SetFixedIp>) {
                // Refused before any request, without a JSON error object, whatever quiet says.
                if (!is_ip_address(args.ip)) {
                    (void)write_stderr("Error: Invalid IP address: " + args.ip + "\n");
                    // The message is already on stderr, so the main task only has to exit with
                    // status 2.
                    return std::unexpected(ExitRequest{2});
                }
                return clients_set_fixed_ip(args, run);
            } else if constexpr (std::is_same_v<T, C::Block>) {
                return clients_station_action(StationAction::Block, args.mac, run);
            } else if constexpr (std::is_same_v<T, C::Unblock>) {
                return clients_station_action(StationAction::Unblock, args.mac, run);
            } else if constexpr (std::is_same_v<T, C::Kick>) {
                return clients_station_action(StationAction::Kick, args.mac, run);
            } else {
                // Any alternative not handled above fails to compile here instead of being treated
                // as top.
                static_assert(std::is_same_v<T, C::Top>);
                return clients_top(args, run);
            }
        },
        command.command);
}

}  // namespace quarn::commands
