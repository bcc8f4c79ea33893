// The `devices` command group: list (with watch mode), show, restart, locate, upgrade and the
// port table of one device. Each body talks to the controller through the ApiClient and prints
// in the run's output mode; failures are returned for the main task to report once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "api/client/api_client.hpp"
#include "api/client/api_error.hpp"
#include "api/types/device_records.hpp"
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

struct DevicesListOptions {
    std::optional<std::uint64_t> watch;
    std::size_t limit = 100;
    std::size_t offset = 0;
    std::optional<std::string> fields;
};

struct DevicesLocateOptions {
    std::string mac;
    bool off = false;
};

struct DevicesPortsOptions {
    std::string mac;
    bool live = false;
    std::uint64_t interval = 2;
};

// The rows of the `devices` group and its commands.
cli::Table devices_rows();

// How a devices command stopped: a controller failure, a lost write to standard output, or an
// exit whose messages were already written (a refused confirmation).
using DevicesFailure = BodyFailure;
using DevicesResult = std::expected<void, DevicesFailure>;

DevicesResult devices_list(const DevicesListOptions& args, GroupRun& run);
DevicesResult devices_show(std::string_view mac, GroupRun& run);
DevicesResult devices_ports(const DevicesPortsOptions& args, GroupRun& run);

// restart and upgrade ask first (destructive); locate never asks.
enum class DeviceActionKind { Restart, Upgrade, LocateOn, LocateOff };
DevicesResult devices_action(DeviceActionKind action, std::string_view mac, GroupRun& run);

}  // namespace quarn::commands
