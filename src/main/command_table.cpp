// The declaration of quarn's command line: every command, argument, default, help text,
// environment variable and relation. Pure data; command_tree.cpp serves it and the parser,
// help, completions and schema read it.
#include "main/command_table.hpp"

namespace quarn::cli {
namespace {

using VT = ValueType;

// Texts shared by several arguments.
const std::string mac_help =
    "MAC address (any format: aa:bb:cc:dd:ee:ff, aa-bb-cc-dd-ee-ff, aabbccddeeff)";
const std::string camera_help = "Camera ID (24-char hex) or name (case-insensitive)";
const std::string fields_help =
    "Comma-separated list of fields to include in output (see `quarn schema`)";
const std::string offset_help = "Number of results to skip";
const std::string limit_help = "Maximum number of results to return";
const std::string watch_help = "Refresh every N seconds";
const std::string full_help =
    "Use direct Protect API for full details (requires --username/--password)";
const std::string port_index_help = "Port index (see `quarn ports list <MAC>`)";
const std::string interval_live_help = "Refresh interval in seconds (only with --live)";

ArgSpec mac_arg(std::string help = mac_help) {
    return {.id = "mac", .value_name = "MAC", .type = VT::Text, .help = std::move(help),
            .required = true};
}
ArgSpec camera_arg() {
    return {.id = "camera", .value_name = "CAMERA", .type = VT::Text, .help = camera_help,
            .required = true};
}
ArgSpec limit_arg(std::string def, char short_name = 0, std::string help = limit_help) {
    return {.id = "limit", .long_name = "limit", .short_name = short_name,
            .value_name = "LIMIT", .type = VT::Count, .default_value = std::move(def),
            .help = std::move(help)};
}
ArgSpec offset_arg() {
    return {.id = "offset", .long_name = "offset", .value_name = "OFFSET", .type = VT::Count,
            .default_value = "0", .help = offset_help};
}
ArgSpec fields_arg() {
    return {.id = "fields", .long_name = "fields", .value_name = "FIELDS", .type = VT::Text,
            .help = fields_help};
}
ArgSpec watch_arg() {
    return {.id = "watch", .long_name = "watch", .short_name = 'w', .value_name = "SECONDS",
            .type = VT::Seconds, .help = watch_help};
}
ArgSpec interval_arg(std::string help) {
    return {.id = "interval", .long_name = "interval", .short_name = 'i',
            .value_name = "INTERVAL", .type = VT::Seconds, .default_value = "2",
            .help = std::move(help)};
}
ArgSpec flag_arg(std::string id, std::string help) {
    std::string long_name = id;
    return {.id = std::move(id), .long_name = std::move(long_name), .type = VT::Flag,
            .help = std::move(help)};
}
ArgSpec port_index_arg() {
    return {.id = "port", .value_name = "PORT", .type = VT::PortNumber, .help = port_index_help,
            .required = true};
}
ArgSpec identifier_arg(std::string help) {
    return {.id = "identifier", .value_name = "IDENTIFIER", .type = VT::Text,
            .help = std::move(help), .required = true};
}
ArgSpec quality_arg(const std::string& verb) {
    return {.id = "quality", .long_name = "quality", .short_name = 'q',
            .value_name = "QUALITY", .type = VT::TextList, .default_value = "high,medium",
            .help = "Quality levels to " + verb + " (comma-separated: high,medium,low,package)"};
}

// A leaf command.
CommandNode leaf(std::string name, std::string about, std::vector<ArgSpec> args = {}) {
    return {.name = std::move(name), .about = std::move(about), .args = std::move(args)};
}
// A group whose record holds a subcommand that must be given.
CommandNode group(std::string name, std::string about, std::vector<CommandNode> subs) {
    return {.name = std::move(name), .about = std::move(about), .subcommand_required = true,
            .help_when_bare = true, .subcommands = std::move(subs)};
}

std::vector<ArgSpec> root_args() {
    return {
        {.id = "host", .long_name = "host", .value_name = "HOST", .env = "QUARN_HOST",
         .help = "Quarn controller host (or set QUARN_HOST env var)"},
        {.id = "api_key", .long_name = "api-key", .value_name = "API_KEY",
         .env = "QUARN_API_KEY", .hide_env_value = true,
         .help = "API key (or set QUARN_API_KEY env var)"},
        {.id = "username", .long_name = "username", .value_name = "USERNAME",
         .env = "QUARN_USERNAME",
         .help = "Username for Protect direct API (or set QUARN_USERNAME env var)"},
        {.id = "password", .long_name = "password", .value_name = "PASSWORD",
         .env = "QUARN_PASSWORD", .hide_env_value = true,
         .help = "Password for Protect direct API (or set QUARN_PASSWORD env var)"},
        {.id = "accept_invalid_certs", .long_name = "accept-invalid-certs", .type = VT::Flag,
         .env = "QUARN_ACCEPT_INVALID_CERTS",
         .help = "Accept invalid TLS certificates from the controller (or set "
                 "QUARN_ACCEPT_INVALID_CERTS=true)"},
        {.id = "profile", .long_name = "profile", .value_name = "PROFILE",
         .env = "QUARN_PROFILE", .help = "Config profile to use (or set QUARN_PROFILE env var)"},
        {.id = "output", .long_name = "output", .short_name = 'o', .value_name = "OUTPUT",
         .default_value = "auto", .help = "Output format: auto (TTY detection), text, json",
         .global = true},
        {.id = "json", .long_name = "json", .type = VT::Flag,
         .help = "Output as JSON (alias for --output=json, auto-enabled when stdout is not a "
                 "terminal)",
         .hidden = true, .global = true},
        {.id = "quiet", .long_name = "quiet", .type = VT::Flag,
         .help = "Suppress non-data output (summary lines, confirmations)", .global = true},
        {.id = "yes", .long_name = "yes", .type = VT::Flag,
         .help = "Skip confirmation prompt for destructive commands (required without a TTY)",
         .global = true},
    };
}

CommandNode clients_group() {
    ArgSpec wired = flag_arg("wired", "Show only wired clients");
    wired.conflicts = {"wireless"};
    ArgSpec wireless = flag_arg("wireless", "Show only wireless clients");
    wireless.conflicts = {"wired"};
    return group(
        "clients", "Manage clients",
        {
            leaf("list", "List all connected clients",
                 {wired, wireless,
                  {.id = "name", .long_name = "name", .value_name = "NAME", .type = VT::Text,
                   .help = "Filter by name (case-insensitive substring match)"},
                  watch_arg(), limit_arg("100"), offset_arg(), fields_arg()}),
            leaf("show", "Show details for a client by MAC address", {mac_arg()}),
            leaf("set-fixed-ip", "Set a fixed IP (DHCP reservation) for a client",
                 {mac_arg(),
                  {.id = "ip", .value_name = "IP", .type = VT::Text,
                   .help = "Fixed IP address to assign (e.g., 192.0.2.5)", .required = true},
                  {.id = "name", .long_name = "name", .value_name = "NAME", .type = VT::Text,
                   .help = "Friendly name for the client"}}),
            leaf("block", "Block a client", {mac_arg()}),
            leaf("unblock", "Unblock a client", {mac_arg()}),
            leaf("kick", "Kick (disconnect) a client", {mac_arg()}),
            leaf("top", "Show top clients by bandwidth usage",
                 {limit_arg("10", 'n', "Number of clients to show")}),
        });
}

CommandNode devices_group() {
    return group(
        "devices", "Manage network devices",
        {
            leaf("list", "List all network devices",
                 {watch_arg(), limit_arg("100"), offset_arg(), fields_arg()}),
            leaf("show", "Show details for a device by MAC address", {mac_arg()}),
            leaf("restart", "Restart a device", {mac_arg()}),
            leaf("locate", "Toggle locate LED on a device",
                 {mac_arg(), flag_arg("off", "Turn off locate LED")}),
            leaf("ports", "Show switch/router port table",
                 {mac_arg(), flag_arg("live", "Live-updating TUI view of port status"),
                  interval_arg(interval_live_help)}),
            leaf("upgrade", "Trigger firmware upgrade on a device", {mac_arg()}),
        });
}

CommandNode networks_group() {
    // The one group whose subcommand is optional: `networks` alone lists the networks.
    return {.name = "networks",
            .about = "List networks",
            .subcommands = {
                leaf("list", "List networks"),
                leaf("show", "Show network configuration by name or ID",
                     {identifier_arg("Network name or controller ID")}),
            }};
}

CommandNode ports_group() {
    ArgSpec live = flag_arg("live", "Live-updating TUI view of port status (requires MAC)");
    live.needs = {"mac"};
    return group(
        "ports", "Inspect and manage switch ports",
        {
            leaf("list", "List ports for one device, or across all devices",
                 {{.id = "mac", .value_name = "MAC", .type = VT::Text,
                   .help = "MAC address of a switch or router. Omit to list every device's ports"},
                  limit_arg("100"), offset_arg(), fields_arg(), live,
                  interval_arg(interval_live_help)}),
            leaf("show", "Show details for a single port",
                 {mac_arg("MAC address of the switch or router"), port_index_arg()}),
            leaf("find", "Find which switch port a device is attached to",
                 {identifier_arg("MAC address, IP address, or client name"), fields_arg()}),
            leaf("cycle", "Power-cycle a single PoE port",
                 {mac_arg("MAC address of the switch (not the attached device)"),
                  port_index_arg()}),
        });
}

CommandNode protect_group() {
    return group(
        "protect", "Manage Protect cameras and RTSPS streams",
        {
            group("cameras", "Manage cameras",
                  {
                      leaf("list", "List all Protect cameras", {flag_arg("full", full_help)}),
                      leaf("show", "Show details for a camera by ID or name",
                           {camera_arg(), flag_arg("full", full_help)}),
                  }),
            group("rtsps", "Manage RTSPS streams for cameras",
                  {
                      leaf("list", "List existing RTSPS stream URLs for a camera", {camera_arg()}),
                      leaf("create", "Create new RTSPS streams for a camera",
                           {camera_arg(), quality_arg("create")}),
                      leaf("delete", "Delete RTSPS streams for a camera",
                           {camera_arg(), quality_arg("delete")}),
                  }),
        });
}

}  // namespace

CommandNode build_command_table() {
    CommandNode tui = leaf("tui", "Interactive TUI dashboard with real-time bandwidth and device status",
                           {interval_arg("Refresh interval in seconds")});
    tui.aliases = {"top"};

    return {
        .name = "quarn",
        .about = "CLI for Quarn Network controller",
        .version = "0.4.0",
        .subcommand_required = true,
        .help_when_bare = true,
        .args = root_args(),
        .subcommands =
            {
                clients_group(),
                devices_group(),
                networks_group(),
                ports_group(),
                group("port-forwards", "Inspect port forwards",
                      {
                          leaf("list", "List port forwards"),
                          // This identifier has no help text of its own.
                          leaf("show", "Show one port forward by exact name or ID",
                               {identifier_arg("")}),
                      }),
                group("events", "View controller events",
                      {
                          leaf("list", "List recent events",
                               {limit_arg("10", 'n', "Number of events to show"), offset_arg(),
                                fields_arg()}),
                      }),
                group("system", "System information",
                      {
                          leaf("health", "Show system health"),
                          leaf("info", "Show system info"),
                      }),
                group("wan", "Inspect WAN interfaces and failover state",
                      {
                          leaf("list", "List WAN interfaces"),
                      }),
                protect_group(),
                leaf("schema", "Dump all commands and arguments as JSON for agent introspection"),
                leaf("capabilities",
                     "Describe supported Quarn applications without loading credentials"),
                leaf("completions", "Generate shell completions",
                     {{.id = "shell", .value_name = "SHELL", .type = VT::ShellName,
                       .help = "Shell to generate completions for", .required = true},
                      flag_arg("install",
                               "Install completions to the standard location for your shell")}),
                group("config", "Manage configuration",
                      {
                          leaf("init", "Create or update the configuration file interactively"),
                          leaf("check", "Verify configuration and test connectivity"),
                      }),
                tui,
            },
    };
}

}  // namespace quarn::cli
