/*
 * Reports what the tool covers, as a JSON object in JSON mode and otherwise as two fixed text
 * lines.
 */
#include "commands/capabilities.hpp"

#include "output/print.hpp"

namespace quarn::commands {

nlohmann::json build_capabilities() {
    return nlohmann::json{
        {"applications", {"network", "protect"}},
        {"resources", {"clients", "devices", "networks", "ports", "events", "cameras", "rtsps"}},
        {"structured_output", true},
    };
}

WriteResult run_capabilities(const OutputContext& context) {
    // Both forms list the same resources in the same order; only the text names RTSPS in capitals.
    if (is_json_mode(context)) return print_json(build_capabilities());
    return write_stdout(
        "Applications: Network, Protect\n"
        "Resources: clients, devices, networks, ports, events, cameras, RTSPS\n");
}

}  // namespace quarn::commands
