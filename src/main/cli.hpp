// Cli: the parsed command line — the global options and the one chosen command with its
// arguments. Each command group is a record holding a variant of its subcommands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "main/value_types.hpp"

namespace quarn::cli {

// The variants of ClientsCommand (outside it, so they are complete where the variant needs them).
namespace clients_command_variants {
struct List {
    bool wired = false;
    bool wireless = false;
    std::optional<std::string> name;
    std::optional<std::uint64_t> watch;
    std::size_t limit = 100;
    std::size_t offset = 0;
    std::optional<std::string> fields;
};
struct Show { std::string mac; };
struct SetFixedIp {
    std::string mac;
    std::string ip;
    std::optional<std::string> name;
};
struct Block { std::string mac; };
struct Unblock { std::string mac; };
struct Kick { std::string mac; };
struct Top { std::size_t limit = 10; };
}  // namespace clients_command_variants

struct ClientsCommand {
    using List = clients_command_variants::List;
    using Show = clients_command_variants::Show;
    using SetFixedIp = clients_command_variants::SetFixedIp;
    using Block = clients_command_variants::Block;
    using Unblock = clients_command_variants::Unblock;
    using Kick = clients_command_variants::Kick;
    using Top = clients_command_variants::Top;
    std::variant<List, Show, SetFixedIp, Block, Unblock, Kick, Top> command;
};

// The variants of DevicesCommand (outside it, so they are complete where the variant needs them).
namespace devices_command_variants {
struct List {
    std::optional<std::uint64_t> watch;
    std::size_t limit = 100;
    std::size_t offset = 0;
    std::optional<std::string> fields;
};
struct Show { std::string mac; };
struct Restart { std::string mac; };
struct Locate {
    std::string mac;
    bool off = false;
};
struct Ports {
    std::string mac;
    bool live = false;
    std::uint64_t interval = 2;
};
struct Upgrade { std::string mac; };
}  // namespace devices_command_variants

struct DevicesCommand {
    using List = devices_command_variants::List;
    using Show = devices_command_variants::Show;
    using Restart = devices_command_variants::Restart;
    using Locate = devices_command_variants::Locate;
    using Ports = devices_command_variants::Ports;
    using Upgrade = devices_command_variants::Upgrade;
    std::variant<List, Show, Restart, Locate, Ports, Upgrade> command;
};

// The variants of NetworksCommand (outside it, so they are complete where the variant needs them).
namespace networks_command_variants {
struct List {};
struct Show { std::string identifier; };
}  // namespace networks_command_variants

struct NetworksCommand {
    using List = networks_command_variants::List;
    using Show = networks_command_variants::Show;
    std::variant<List, Show> command;
};

// The variants of PortsCommand (outside it, so they are complete where the variant needs them).
namespace ports_command_variants {
struct List {
    std::optional<std::string> mac;
    std::size_t limit = 100;
    std::size_t offset = 0;
    std::optional<std::string> fields;
    bool live = false;
    std::uint64_t interval = 2;
};
struct Show {
    std::string mac;
    std::uint32_t port = 0;
};
struct Find {
    std::string identifier;
    std::optional<std::string> fields;
};
struct Cycle {
    std::string mac;
    std::uint32_t port = 0;
};
}  // namespace ports_command_variants

struct PortsCommand {
    using List = ports_command_variants::List;
    using Show = ports_command_variants::Show;
    using Find = ports_command_variants::Find;
    using Cycle = ports_command_variants::Cycle;
    std::variant<List, Show, Find, Cycle> command;
};

// The variants of PortForwardsCommand (outside it, so they are complete where the variant needs them).
namespace port_forwards_command_variants {
struct List {};
struct Show { std::string identifier; };
}  // namespace port_forwards_command_variants

struct PortForwardsCommand {
    using List = port_forwards_command_variants::List;
    using Show = port_forwards_command_variants::Show;
    std::variant<List, Show> command;
};

// The variants of EventsCommand (outside it, so they are complete where the variant needs them).
namespace events_command_variants {
struct List {
    std::size_t limit = 10;
    std::size_t offset = 0;
    std::optional<std::string> fields;
};
}  // namespace events_command_variants

struct EventsCommand {
    using List = events_command_variants::List;
    std::variant<List> command;
};

// The variants of SystemCommand (outside it, so they are complete where the variant needs them).
namespace system_command_variants {
struct Health {};
struct Info {};
}  // namespace system_command_variants

struct SystemCommand {
    using Health = system_command_variants::Health;
    using Info = system_command_variants::Info;
    std::variant<Health, Info> command;
};

// The variants of WanCommand (outside it, so they are complete where the variant needs them).
namespace wan_command_variants {
struct List {};
}  // namespace wan_command_variants

struct WanCommand {
    using List = wan_command_variants::List;
    std::variant<List> command;
};

// The variants of CamerasCommand (outside it, so they are complete where the variant needs them).
namespace cameras_command_variants {
struct List { bool full = false; };
struct Show {
    std::string camera;
    bool full = false;
};
}  // namespace cameras_command_variants

struct CamerasCommand {
    using List = cameras_command_variants::List;
    using Show = cameras_command_variants::Show;
    std::variant<List, Show> command;
};

// The variants of RtspsCommand (outside it, so they are complete where the variant needs them).
namespace rtsps_command_variants {
struct List { std::string camera; };
struct Create {
    std::string camera;
    std::vector<std::string> quality;
};
struct Delete {
    std::string camera;
    std::vector<std::string> quality;
};
}  // namespace rtsps_command_variants

struct RtspsCommand {
    using List = rtsps_command_variants::List;
    using Create = rtsps_command_variants::Create;
    using Delete = rtsps_command_variants::Delete;
    std::variant<List, Create, Delete> command;
};

struct ProtectCommand {
    std::variant<CamerasCommand, RtspsCommand> command;
};

// The variants of ConfigCommand (outside it, so they are complete where the variant needs them).
namespace config_command_variants {
struct Init {};
struct Check {};
}  // namespace config_command_variants

struct ConfigCommand {
    using Init = config_command_variants::Init;
    using Check = config_command_variants::Check;
    std::variant<Init, Check> command;
};

// The chosen top-level command. `Networks` without a subcommand means list.
// The variants of Commands (outside it, so they are complete where the variant needs them).
namespace commands_variants {
struct Networks { std::optional<NetworksCommand> command; };
struct Schema {};
struct Capabilities {};
struct Completions {
    Shell shell = Shell::Bash;
    bool install = false;
};
struct Tui { std::uint64_t interval = 2; };
}  // namespace commands_variants

struct Commands {
    using Networks = commands_variants::Networks;
    using Schema = commands_variants::Schema;
    using Capabilities = commands_variants::Capabilities;
    using Completions = commands_variants::Completions;
    using Tui = commands_variants::Tui;
    std::variant<ClientsCommand, DevicesCommand, Networks, PortsCommand, PortForwardsCommand,
                 EventsCommand, SystemCommand, WanCommand, ProtectCommand, Schema, Capabilities,
                 Completions, ConfigCommand, Tui>
        command;
};

struct Cli {
    std::optional<std::string> host;
    std::optional<std::string> api_key;
    std::optional<std::string> username;
    std::optional<std::string> password;
    bool accept_invalid_certs = false;
    std::optional<std::string> profile;
    std::string output = "auto";
    bool json = false;
    bool quiet = false;
    bool yes = false;
    Commands command;
};

}  // namespace quarn::cli
