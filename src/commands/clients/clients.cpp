// The `clients` group's rows: each command's arguments, schema facts and handler.
#include "commands/clients/clients.hpp"

#include "commands/shared/command_context.hpp"
#include "commands/shared/shared_args.hpp"
#include "output/streams.hpp"
#include "schema/command_meta.hpp"

namespace quarn::commands {
namespace {

using namespace cli;
using VT = ValueType;
using L = ClientsListOptions;
using F = ClientsSetFixedIpOptions;

// Each handler builds a GroupRun from the context, runs the matching clients body with it, and
// turns that body's result into a CommandOutcome.
CommandOutcome list(const L& options, CommandContext& context) {
    auto run = group_run(context);
    return command_outcome(clients_list(options, run));
}

CommandOutcome show(const MacOptions& options, CommandContext& context) {
    auto run = group_run(context);
    return command_outcome(clients_show(options, run));
}

// The address is checked before group_run is called, so an invalid address leads to no run and no
// request.
CommandOutcome set_fixed_ip(const F& options, CommandContext& context) {
    // Refused before any request, without a JSON error object, whatever quiet says.
    if (!is_ip_address(options.ip)) {
        (void)write_stderr("Error: Invalid IP address: " + options.ip + "\n");
        // Status 2 is returned as an ExitRequest, with only the plain stderr line and no JSON
        // error object.
        return std::unexpected(ExitRequest{2});
    }
    auto run = group_run(context);
    return command_outcome(clients_set_fixed_ip(options, run));
}

// One instance per action: block, unblock and kick share this body, and Action picks the words and
// station command inside clients_station_action.
template <StationAction Action>
CommandOutcome station_action(const MacOptions& options, CommandContext& context) {
    auto run = group_run(context);
    return command_outcome(clients_station_action(Action, options.mac, run));
}

CommandOutcome top(const ClientsTopOptions& options, CommandContext& context) {
    auto run = group_run(context);
    return command_outcome(clients_top(options, run));
}

// wired and wireless each name the other in conflicts_with. The default limit is the text "100",
// the same as ClientsListOptions::limit.
constexpr ArgSpec list_args[] = {
    flag<&L::wired>("wired", "Show only wired clients", {.conflicts_with = "wireless"}),
    flag<&L::wireless>("wireless", "Show only wireless clients", {.conflicts_with = "wired"}),
    option<&L::name>("name", "NAME", VT::Text, "Filter by name (case-insensitive substring match)"),
    watch_option<&L::watch>(),
    limit_option<&L::limit>("100"),
    offset_option<&L::offset>(),
    fields_option<&L::fields>(),
};
// Shared by show, block, unblock and kick, whose only argument is the MAC.
constexpr ArgSpec mac_args[] = {mac_positional<&MacOptions::mac>()};
// The MAC comes first and the IP second; the name is optional.
constexpr ArgSpec set_fixed_ip_args[] = {
    mac_positional<&F::mac>(),
    positional<&F::ip>("ip", "IP", VT::Text, "Fixed IP address to assign (e.g., 192.0.2.5)"),
    option<&F::name>("name", "NAME", VT::Text, "Friendly name for the client"),
};
// top has only a limit, whose default text is "10" and which also has the short form 'n'.
constexpr ArgSpec top_args[] = {
    limit_option<&ClientsTopOptions::limit>("10", 'n', "Number of clients to show"),
};

// By default a mutating row is idempotent and confirms: mutating(f::action_result) gives those
// fields, Effect::Idempotent and true. set-fixed-ip passes false for confirms, and kick passes
// NonIdempotent.
constexpr SchemaInfo mutating(FieldList fields, Effect effect = Effect::Idempotent, bool confirms = true) {
    return {.output_fields = fields, .effect = effect, .confirms = confirms};
}

// Every command row of this group gives C, so each one needs the controller.
constexpr auto C = Needs::Controller;
namespace f = schema::fields;

// The group row comes first, then one row per command, each binding its options type, handler,
// name, help, arguments, needs and schema facts.
constexpr CommandRow rows[] = {
    group("clients", "Manage clients"),
    command<L, list>("clients list", "List all connected clients", list_args, C,
                     {.output_fields = f::clients_list}),
    command<MacOptions, show>("clients show", "Show details for a client by MAC address", mac_args, C,
                              {.output_fields = f::clients_show}),
    command<F, set_fixed_ip>("clients set-fixed-ip", "Set a fixed IP (DHCP reservation) for a client",
                             set_fixed_ip_args, C,
                             mutating(f::clients_set_fixed_ip, Effect::Idempotent, false)),
    command<MacOptions, station_action<StationAction::Block>>("clients block", "Block a client", mac_args, C,
                                                              mutating(f::action_result)),
    command<MacOptions, station_action<StationAction::Unblock>>("clients unblock", "Unblock a client",
                                                                mac_args, C, mutating(f::action_result)),
    command<MacOptions, station_action<StationAction::Kick>>(
        "clients kick", "Kick (disconnect) a client", mac_args, C,
        mutating(f::action_result, Effect::NonIdempotent)),
    command<ClientsTopOptions, top>("clients top", "Show top clients by bandwidth usage", top_args, C,
                                    {.output_fields = f::clients_top}),
};

}  // namespace

// rows has static storage duration, so the table returned here stays valid after the call.
cli::Table clients_rows() { return rows; }

}  // namespace quarn::commands
