// The `devices` group's rows: each command's arguments, schema facts and handler.
#include "commands/devices/devices.hpp"

#include "commands/shared/command_context.hpp"
#include "commands/shared/shared_args.hpp"
#include "schema/command_meta.hpp"

namespace quarn::commands {
namespace {

using namespace cli;
using VT = ValueType;
using L = DevicesListOptions;
using P = DevicesPortsOptions;

// Each handler builds the shared run from the context with group_run, calls the group's body, and
// turns the body's expected result into a CommandOutcome.
CommandOutcome list(const L& options, CommandContext& context) {
    auto run = group_run(context);
    return command_outcome(devices_list(options, run));
}

CommandOutcome show(const MacOptions& options, CommandContext& context) {
    auto run = group_run(context);
    return command_outcome(devices_show(options.mac, run));
}

// One template serves restart and upgrade. The action kind is fixed at compile time, so each row
// names its own instantiation.
template <DeviceActionKind Action>
CommandOutcome action(const MacOptions& options, CommandContext& context) {
    auto run = group_run(context);
    return command_outcome(devices_action(Action, options.mac, run));
}

// --off picks LocateOff, else LocateOn. The action body asks no question for either locate kind,
// so this row is not marked as confirming.
CommandOutcome locate(const DevicesLocateOptions& options, CommandContext& context) {
    auto run = group_run(context);
    return command_outcome(devices_action(
        options.off ? DeviceActionKind::LocateOff : DeviceActionKind::LocateOn, options.mac, run));
}

// With --live the context's live view answers and no group run is built. This is why devices_ports
// itself never sees the live flag.
CommandOutcome ports(const P& options, CommandContext& context) {
    // The live view owns the terminal until it ends.
    if (options.live) return context.live_port_view(context, options.mac, options.interval);
    auto run = group_run(context);
    return command_outcome(devices_ports(options, run));
}

// The `devices list` options: watch, a limit whose default text "100" matches
// DevicesListOptions::limit, offset, and the raw --fields text.
constexpr ArgSpec list_args[] = {
    watch_option<&L::watch>(),
    limit_option<&L::limit>("100"),
    offset_option<&L::offset>(),
    fields_option<&L::fields>(),
};
constexpr ArgSpec mac_args[] = {mac_positional<&MacOptions::mac>()};
constexpr ArgSpec locate_args[] = {
    mac_positional<&DevicesLocateOptions::mac>(),
    flag<&DevicesLocateOptions::off>("off", "Turn off locate LED"),
};
// The MAC comes first; the interval is only used by the live view, and DevicesPortsOptions
// defaults it to 2.
constexpr ArgSpec ports_args[] = {
    mac_positional<&P::mac>(),
    flag<&P::live>("live", "Live-updating TUI view of port status"),
    interval_option<&P::interval>(interval_live_help),
};

// Every command of this group needs a controller connection.
constexpr auto C = Needs::Controller;
namespace f = schema::fields;

// The group row comes first, then one row per command. Restart and upgrade are the rows marked as
// confirming, which matches the question the action body asks before it sends anything.
constexpr CommandRow rows[] = {
    group("devices", "Manage network devices"),
    command<L, list>("devices list", "List all network devices", list_args, C,
                     {.output_fields = f::devices_list}),
    command<MacOptions, show>(
        "devices show", "Show details for a device by MAC address", mac_args, C,
        {.output_fields = f::devices_show,
         .note = "firmware and version carry the same value: firmware is the name devices "
                 "list uses, version the one this command has always used"}),
    command<MacOptions, action<DeviceActionKind::Restart>>(
        "devices restart", "Restart a device", mac_args, C,
        {.output_fields = f::action_result, .effect = Effect::Idempotent, .confirms = true}),
    command<DevicesLocateOptions, locate>("devices locate", "Toggle locate LED on a device", locate_args, C,
                                          {.output_fields = f::action_result, .effect = Effect::Idempotent}),
    command<P, ports>(
        "devices ports", "Show switch/router port table", ports_args, C,
        {.output_fields = f::port_rows,
         .note = "Alias for `ports list`; returns a bare JSON array for backward compatibility."}),
    command<MacOptions, action<DeviceActionKind::Upgrade>>(
        "devices upgrade", "Trigger firmware upgrade on a device", mac_args, C,
        {.output_fields = f::action_result, .effect = Effect::Idempotent, .confirms = true}),
};

}  // namespace

// rows has static storage duration, so the table built from it does not refer to anything local to
// this call.
cli::Table devices_rows() { return rows; }

}  // namespace quarn::commands
