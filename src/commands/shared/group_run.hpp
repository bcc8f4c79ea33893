// GroupRun: what the handlers of the clients, devices and ports groups take from the command
// context — the API client, the output mode, --yes and its confirmation, the checked --fields —
// in one value tests can build by hand.
#pragma once

#include <cstddef>
#include <optional>

#include "api/client/api_client.hpp"
#include "commands/shared/command_context.hpp"
#include "output/confirm.hpp"
#include "output/fields.hpp"
#include "output/output_context.hpp"

namespace quarn::commands {

struct GroupRun {
    ApiClient& api;
    OutputContext output;
    bool yes = false;
    std::optional<FieldSelection> fields;  // the checked --fields selection of a list command
    ConfirmIo confirm = standard_confirm_io();
    // Tests end watch mode after this many refreshes, without pauses; it never ends otherwise.
    std::optional<std::size_t> watch_cycles;
};

// The run of a command that talks to the controller (its row needs the controller, so the
// context holds a client).
inline GroupRun group_run(CommandContext& context) {
    return GroupRun{.api = *context.api,
                    .output = context.output,
                    .yes = context.global.yes,
                    .fields = context.fields,
                    .confirm = standard_confirm_io(),
                    .watch_cycles = std::nullopt};
}

}  // namespace quarn::commands
