/*
 * Assembles the whole list of command rows once, the root row first and then each group's rows and
 * the dashboard's row in a fixed order, and returns that cached list as a cli::Table.
 */
#include "main/command_table.hpp"

#include <initializer_list>
#include <vector>

#include "cli/global_options.hpp"
#include "commands/clients/clients.hpp"
#include "commands/devices/devices.hpp"
#include "commands/events/events.hpp"
#include "commands/networks/networks.hpp"
#include "commands/port_forwards/port_forwards.hpp"
#include "commands/ports/ports.hpp"
#include "commands/protect/protect.hpp"
#include "commands/system/system.hpp"
#include "commands/tools/tool_commands.hpp"
#include "commands/wan/wan.hpp"
#include "main/full_screen.hpp"

namespace quarn {

cli::Table command_table() {
    // Constant rows copied once into one list: no parser nodes are built.
    static const std::vector<cli::CommandRow> table = [] {
        std::vector<cli::CommandRow> rows{cli::program_row};
        // The order of this list is the order in which rows appear; moving a group here moves it
        // in help and the schema.
        for (cli::Table part : {commands::clients_rows(), commands::devices_rows(), commands::networks_rows(),
                                commands::ports_rows(), commands::port_forwards_rows(),
                                commands::events_rows(), commands::system_rows(), commands::wan_rows(),
                                commands::protect_rows(), commands::tool_rows(), full_screen_rows()}) {
            rows.insert(rows.end(), part.begin(), part.end());
        }
        return rows;
    }();
    return table;
}

}  // namespace quarn
