/*
 * Sends a parsed `devices` subcommand to its body by visiting the command variant. Each
 * alternative maps to exactly one body. The static_assert in the last branch makes a new
 * alternative fail to compile instead of silently falling into the ports branch.
 */
#include "commands/devices.hpp"

namespace quarn::commands {

DevicesResult run_devices_command(const cli::DevicesCommand& command, DevicesRun& run) {
    using D = cli::DevicesCommand;
    return std::visit(
        [&](const auto& args) -> DevicesResult {
            using T = std::decay_t<decltype(args)>;
            if constexpr (std::is_same_v<T, D::List>) {
                return devices_list(args, run);
            } else if constexpr (std::is_same_v<T, D::Show>) {
                return devices_show(args.mac, run);
            } else if constexpr (std::is_same_v<T, D::Restart>) {
                return devices_action(DeviceActionKind::Restart, args.mac, run);
            } else if constexpr (std::is_same_v<T, D::Upgrade>) {
                return devices_action(DeviceActionKind::Upgrade, args.mac, run);
            } else if constexpr (std::is_same_v<T, D::Locate>) {
                // Locate is one alternative that carries a flag: --off selects LocateOff,
                // otherwise LocateOn. Both reach the same action body as restart and upgrade.
                return devices_action(args.off ? DeviceActionKind::LocateOff : DeviceActionKind::LocateOn, args.mac,
                                      run);
            } else {
                static_assert(std::is_same_v<T, D::Ports>);
                return devices_ports(args, run);
            }
        },
        command.command);
}

}  // namespace quarn::commands
