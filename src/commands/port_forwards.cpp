/*
 * Runs the port-forwards commands. Both list and show first fetch every rule with
 * list_port_forwards. Show then picks one rule locally, and each command prints JSON or text
 * according to the output mode. Fetch, lookup and write failures are returned as std::unexpected
 * values and are not printed here.
 */
#include "commands/port_forwards.hpp"

#include "api/client/legacy_calls.hpp"
#include "commands/port_forwards_output.hpp"
#include "output/print.hpp"

namespace quarn::commands {

BodyResult run_port_forwards_command(const cli::PortForwardsCommand& command, const ApiClient& api,
                                     const OutputContext& output) {
    // Only the Show alternative is tested; every other command falls through to list.
    if (const auto* show = std::get_if<cli::PortForwardsCommand::Show>(&command.command)) {
        return port_forwards_show(api, show->identifier, output);
    }
    return port_forwards_list(api, output);
}

// The count status line is printed only after the data was written without error. The leading "\n"
// separates it from the data, and the table is coloured only when stdout is a terminal.
BodyResult port_forwards_list(const ApiClient& api, const OutputContext& output) {
    auto rules = list_port_forwards(api);
    if (!rules) return std::unexpected(rules.error());
    const WriteResult written = is_json_mode(output) ? print_json(port_forward_rows(*rules))
                                                     : print_data(port_forwards_table_text(*rules, stdout_is_terminal()));
    if (!written) return std::unexpected(written.error());
    print_status(output, "\n" + std::to_string(rules->size()) + " port forwards");
    return {};
}

BodyResult port_forwards_show(const ApiClient& api, std::string_view identifier, const OutputContext& output) {
    auto rules = list_port_forwards(api);
    if (!rules) return std::unexpected(rules.error());
    // The fetched list is moved in because find_port_forward takes it by value and moves the match
    // out.
    auto rule = find_port_forward(std::move(*rules), identifier);
    if (!rule) {
        return std::unexpected(
            ApiError(api_error::NotFound{"Port forward '" + std::string(identifier) + "' not found"}));
    }
    const WriteResult written = is_json_mode(output) ? print_json(port_forward_row(*rule))
                                                     : print_data(port_forward_detail_text(*rule, stdout_is_terminal()));
    if (!written) return std::unexpected(written.error());
    return {};
}

}  // namespace quarn::commands
