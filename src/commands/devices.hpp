// The `devices` command group: list (with watch mode), show, restart, locate, upgrade and the
// port table of one device. Each body talks to the controller through the ApiClient and prints
// in the run's output mode; failures are returned for the main task to report once.
#pragma once

#include <expected>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "api/client/api_client.hpp"
#include "api/client/api_error.hpp"
#include "api/types/device_records.hpp"
#include "main/cli.hpp"
#include "main/command_outcome.hpp"
#include "main/exit_request.hpp"
#include "output/confirm.hpp"
#include "output/fields.hpp"
#include "output/output_context.hpp"
#include "output/streams.hpp"

namespace quarn::commands {

// How a devices command stopped: a controller failure, a lost write to standard output, or an
// exit whose messages were already written (a refused confirmation).
using DevicesFailure = BodyFailure;
using DevicesResult = std::expected<void, DevicesFailure>;

struct DevicesRun {
    ApiClient& api;
    OutputContext output;
    bool yes = false;
    std::optional<FieldSelection> fields;  // the checked --fields selection of `devices list`
    ConfirmIo confirm = standard_confirm_io();
};

DevicesResult run_devices_command(const cli::DevicesCommand& command, DevicesRun& run);

DevicesResult devices_list(const cli::DevicesCommand::List& args, DevicesRun& run);
DevicesResult devices_show(std::string_view mac, DevicesRun& run);
DevicesResult devices_ports(const cli::DevicesCommand::Ports& args, DevicesRun& run);

// restart and upgrade ask first (destructive); locate never asks.
enum class DeviceActionKind { Restart, Upgrade, LocateOn, LocateOff };
DevicesResult devices_action(DeviceActionKind action, std::string_view mac, DevicesRun& run);

}  // namespace quarn::commands
