// CommandContext: what every command handler is given — the global options, the output mode,
// the checked --fields selection, and for the commands that talk to the controller the
// resolved connection settings and the run's one API client.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "cli/command_outcome.hpp"
#include "cli/command_row.hpp"
#include "cli/global_options.hpp"
#include "output/fields.hpp"
#include "output/output_context.hpp"

namespace quarn {

class ApiClient;
class Runtime;
namespace config {
struct ConnectionSettings;
}

struct CommandContext;

// The full-screen live port view (the dashboard layer sits above the commands).
using LivePortView = CommandOutcome (*)(const CommandContext& context, std::string_view mac,
                                        std::uint64_t interval);

struct CommandContext {
    const cli::GlobalOptions& global;
    OutputContext output;
    cli::Table table;  // the program's command table (for `schema` and `completions`)
    Runtime& runtime;
    std::optional<FieldSelection> fields{};                // the checked --fields names
    ApiClient* api = nullptr;                              // set for rows that need the controller
    const config::ConnectionSettings* settings = nullptr;  // likewise
    LivePortView live_port_view = nullptr;
};

}  // namespace quarn
