// The `ports` command group: the port list of all devices or one, one port in detail, the
// switch port a client is attached to, and the PoE power cycle of a port. Each body talks to
// the controller through the ApiClient and prints in the run's output mode; failures are
// returned for the main task to report once.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>
#include <variant>

#include "api/client/api_client.hpp"
#include "api/client/api_error.hpp"
#include "main/cli.hpp"
#include "main/command_outcome.hpp"
#include "main/exit_request.hpp"
#include "output/confirm.hpp"
#include "output/fields.hpp"
#include "output/output_context.hpp"
#include "output/streams.hpp"

namespace quarn::commands {

// How a ports command stopped: a controller failure, a lost write (or a failed read of the
// answer to the question), or an exit whose messages were already written.
using PortsFailure = BodyFailure;
using PortsResult = std::expected<void, PortsFailure>;

struct PortsRun {
    const ApiClient& api;
    OutputContext output;
    bool yes = false;
    std::optional<FieldSelection> fields;  // the checked --fields selection of `ports list` / `ports find`
    ConfirmIo confirm = standard_confirm_io();
};

// `ports list --live` is not run here: the main task hands it to the live port view.
PortsResult run_ports_command(const cli::PortsCommand& command, PortsRun& run);

PortsResult ports_list(const cli::PortsCommand::List& args, PortsRun& run);
PortsResult ports_show(std::string_view mac, std::uint32_t port, PortsRun& run);
PortsResult ports_find(std::string_view identifier, PortsRun& run);
PortsResult ports_cycle(std::string_view mac, std::uint32_t port, PortsRun& run);

}  // namespace quarn::commands
