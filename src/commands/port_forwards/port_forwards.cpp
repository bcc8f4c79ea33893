/*
 * Runs the port-forwards bodies and registers the group's command rows. Both bodies fetch the full
 * rule list. In JSON mode they stream through a JsonWriter inside print_json_document; otherwise
 * they print text, coloured when stdout is a terminal. Show filters the list locally and returns
 * NotFound when nothing matches. The handlers in the anonymous namespace only unpack a
 * CommandContext and wrap each body's result with command_outcome.
 */
#include "commands/port_forwards/port_forwards.hpp"

#include "api/client/legacy_calls.hpp"
#include "base/try.hpp"
#include "commands/port_forwards/port_forwards_output.hpp"
#include "commands/shared/command_context.hpp"
#include "commands/shared/common_options.hpp"
#include "commands/shared/shared_args.hpp"
#include "output/print.hpp"
#include "schema/command_meta.hpp"

namespace quarn::commands {

BodyResult port_forwards_list(const ApiClient& api, const OutputContext& output) {
    // Each QUARN_TRY step gives the body's failure as its result in place of going on.
    QUARN_TRY(const auto rules, list_port_forwards(api));
    QUARN_TRY_VOID(is_json_mode(output)
                       ? print_json_document([&](JsonWriter& json) { write_port_forwards(json, rules); })
                       : print_data(port_forwards_table_text(rules, stdout_is_terminal())));
    // The count line is printed in both modes, after the data and only once the write succeeded.
    print_status(output, "\n" + std::to_string(rules.size()) + " port forwards");
    return {};
}

BodyResult port_forwards_show(const ApiClient& api, std::string_view identifier,
                              const OutputContext& output) {
    // rules is non-const so it can be moved into find_port_forward.
    QUARN_TRY(auto rules, list_port_forwards(api));
    auto rule = find_port_forward(std::move(rules), identifier);
    if (!rule) {
        return std::unexpected(
            ApiError(api_error::NotFound{"Port forward '" + std::string(identifier) + "' not found"}));
    }
    QUARN_TRY_VOID(is_json_mode(output)
                       ? print_json_document([&](JsonWriter& json) { write_port_forward(json, *rule); })
                       : print_data(port_forward_detail_text(*rule, stdout_is_terminal())));
    return {};
}

namespace {

using namespace cli;
namespace f = schema::fields;

// NoOptions carries nothing, so the parsed options are ignored.
CommandOutcome port_forwards_list_command(const NoOptions&, CommandContext& context) {
    return command_outcome(port_forwards_list(*context.api, context.output));
}
CommandOutcome port_forwards_show_command(const IdentifierOptions& options, CommandContext& context) {
    return command_outcome(port_forwards_show(*context.api, options.identifier, context.output));
}

// This identifier has no help text of its own.
constexpr ArgSpec port_forward_show_args[] = {identifier_positional<&IdentifierOptions::identifier>("")};

// The group row comes first, then its commands. Both commands need a controller and share the same
// output field list.
constexpr CommandRow port_forwards_group[] = {
    group("port-forwards", "Inspect port forwards"),
    command<NoOptions, port_forwards_list_command>("port-forwards list", "List port forwards", {},
                                                   Needs::Controller, {.output_fields = f::port_forwards}),
    command<IdentifierOptions, port_forwards_show_command>(
        "port-forwards show", "Show one port forward by exact name or ID", port_forward_show_args,
        Needs::Controller, {.output_fields = f::port_forwards}),
};

}  // namespace

// The array has static storage duration, so the table built from it stays valid after the call.
cli::Table port_forwards_rows() { return port_forwards_group; }

}  // namespace quarn::commands
