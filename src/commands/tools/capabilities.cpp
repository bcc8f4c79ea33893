/*
 * Answers the capabilities command from fixed data. In JSON mode it writes a document with the two
 * lists and structured_output set to true. Otherwise it writes two fixed text lines.
 */
#include "commands/tools/capabilities.hpp"

#include <array>
#include <string_view>

#include "output/json_writer.hpp"
#include "output/print.hpp"

namespace quarn::commands {

namespace {

// Text mode spells these lists separately and differently (capitalised, "RTSPS"), so a change here
// must be repeated there.
constexpr std::array<std::string_view, 2> applications{"network", "protect"};
constexpr std::array<std::string_view, 7> resources{"clients", "devices", "networks", "ports",
                                                    "events",  "cameras", "rtsps"};

void write_capabilities(JsonWriter& json) {
    // Field indices follow this key order: 0 applications, 1 resources, 2 structured_output.
    static const JsonKeys keys{"applications", "resources", "structured_output"};
    JsonObject document(json, keys);
    document.field(0, applications);
    document.field(1, resources);
    document.field(2, true);
}

}  // namespace

WriteResult run_capabilities(const OutputContext& context) {
    if (is_json_mode(context)) return print_json_document(write_capabilities);
    return write_stdout(
        "Applications: Network, Protect\n"
        "Resources: clients, devices, networks, ports, events, cameras, RTSPS\n");
}

}  // namespace quarn::commands
