// The `ports` group's rows: each command's arguments, schema facts and handler.
#include "commands/ports/ports.hpp"

#include "commands/shared/command_context.hpp"
#include "commands/shared/shared_args.hpp"
#include "schema/command_meta.hpp"

namespace quarn::commands {
namespace {

using namespace cli;
using VT = ValueType;
using L = PortsListOptions;

// The live view starts only when both live and mac are set; in any other case the options go to
// the ordinary list body.
CommandOutcome list(const L& options, CommandContext& context) {
    // The live view owns the terminal until it ends.
    if (options.live && options.mac) return context.live_port_view(context, *options.mac, options.interval);
    auto run = group_run(context);
    return command_outcome(ports_list(options, run));
}

CommandOutcome show(const PortOptions& options, CommandContext& context) {
    auto run = group_run(context);
    return command_outcome(ports_show(options.mac, options.port, run));
}

CommandOutcome find(const PortsFindOptions& options, CommandContext& context) {
    auto run = group_run(context);
    return command_outcome(ports_find(options.identifier, run));
}

CommandOutcome cycle(const PortOptions& options, CommandContext& context) {
    auto run = group_run(context);
    return command_outcome(ports_cycle(options.mac, options.port, run));
}

// The limit's help default "100" matches the limit field's default of 100. The live flag declares
// that it needs mac.
constexpr ArgSpec list_args[] = {
    positional<&L::mac>("mac", "MAC", VT::Text,
                        "MAC address of a switch or router. Omit to list every device's ports"),
    limit_option<&L::limit>("100"),
    offset_option<&L::offset>(),
    fields_option<&L::fields>(),
    flag<&L::live>("live", "Live-updating TUI view of port status (requires MAC)", {.needs = "mac"}),
    interval_option<&L::interval>(interval_live_help),
};
constexpr ArgSpec show_args[] = {
    mac_positional<&PortOptions::mac>("MAC address of the switch or router"),
    port_positional<&PortOptions::port>(),
};
constexpr ArgSpec find_args[] = {
    identifier_positional<&PortsFindOptions::identifier>("MAC address, IP address, or client name"),
    fields_option<&PortsFindOptions::fields>(),
};
// The MAC here names the switch itself, because ports_cycle looks up the port on that device.
constexpr ArgSpec cycle_args[] = {
    mac_positional<&PortOptions::mac>("MAC address of the switch (not the attached device)"),
    port_positional<&PortOptions::port>(),
};

// A short name for the controller requirement shared by every row below.
constexpr auto C = Needs::Controller;
namespace f = schema::fields;

// Of these rows, only cycle is marked non-idempotent and confirming; its body asks for
// confirmation unless --yes is given.
constexpr CommandRow rows[] = {
    group("ports", "Inspect and manage switch ports"),
    command<L, list>("ports list", "List ports for one device, or across all devices", list_args, C,
                     {.output_fields = f::port_rows}),
    command<PortOptions, show>("ports show", "Show details for a single port", show_args, C,
                               {.output_fields = f::ports_show}),
    command<PortsFindOptions, find>("ports find", "Find which switch port a device is attached to", find_args,
                                    C, {.output_fields = f::ports_find}),
    command<PortOptions, cycle>(
        "ports cycle", "Power-cycle a single PoE port", cycle_args, C,
        {.output_fields = f::ports_cycle, .effect = Effect::NonIdempotent, .confirms = true}),
};

}  // namespace

// The array has static storage duration, so the returned table stays valid.
cli::Table ports_rows() { return rows; }

}  // namespace quarn::commands
