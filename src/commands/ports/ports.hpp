// The `ports` command group: the port list of all devices or one, one port in detail, the
// switch port a client is attached to, and the PoE power cycle of a port. Each body talks to
// the controller through the ApiClient and prints in the run's output mode; failures are
// returned for the main task to report once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "api/client/api_client.hpp"
#include "api/client/api_error.hpp"
#include "base/exit_request.hpp"
#include "cli/command_row.hpp"
#include "commands/shared/command_outcome.hpp"
#include "commands/shared/common_options.hpp"
#include "commands/shared/group_run.hpp"
#include "output/confirm.hpp"
#include "output/fields.hpp"
#include "output/output_context.hpp"
#include "output/streams.hpp"

namespace quarn::commands {

struct PortsListOptions {
    std::optional<std::string> mac;
    std::size_t limit = 100;
    std::size_t offset = 0;
    std::optional<std::string> fields;
    bool live = false;
    std::uint64_t interval = 2;
};

// `ports show` and `ports cycle`: a switch and one of its ports.
struct PortOptions {
    std::string mac;
    std::uint32_t port = 0;
};

struct PortsFindOptions {
    std::string identifier;
    std::optional<std::string> fields;
};

// The rows of the `ports` group and its commands.
cli::Table ports_rows();

// How a ports command stopped: a controller failure, a lost write (or a failed read of the
// answer to the question), or an exit whose messages were already written.
using PortsFailure = BodyFailure;
using PortsResult = std::expected<void, PortsFailure>;

PortsResult ports_list(const PortsListOptions& args, GroupRun& run);
PortsResult ports_show(std::string_view mac, std::uint32_t port, GroupRun& run);
PortsResult ports_find(std::string_view identifier, GroupRun& run);
PortsResult ports_cycle(std::string_view mac, std::uint32_t port, GroupRun& run);

}  // namespace quarn::commands
