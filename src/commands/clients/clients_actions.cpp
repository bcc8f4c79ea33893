#include <string>

#include <nlohmann/json.hpp>
#include "api/client/legacy_calls.hpp"

#include "api/types/mac.hpp"
#include "base/try.hpp"
#include "commands/clients/clients.hpp"
#include "commands/shared/action_result.hpp"
#include "output/print.hpp"

namespace quarn::commands {

namespace {

struct ActionWords {
    std::string_view action;    // the result's `action` and the confirmation's word
    std::string_view question;  // "{}" is the MAC as typed
    std::string_view command;   // the station manager's `cmd`
    std::string_view done;      // "{}" is format_mac of the MAC as typed
};

ActionWords words(StationAction action) {
    switch (action) {
        case StationAction::Block:
            return {"block", "Block client ", "block-sta", "Blocked "};
        case StationAction::Unblock:
            return {"unblock", "Unblock client ", "unblock-sta", "Unblocked "};
        case StationAction::Kick:
            break;
    }
    return {"kick", "Disconnect client ", "kick-sta", "Kicked "};
}

}  // namespace

ClientsResult clients_station_action(StationAction action, std::string_view mac, GroupRun& run) {
    const ActionWords w = words(action);
    // Consent first: nothing is sent before it is settled.
    const std::string question = std::string(w.question) + std::string(mac) + "?";
    QUARN_TRY_VOID(confirm_or_abort(run.yes, w.action, question, run.confirm));

    const nlohmann::json body{{"cmd", w.command}, {"mac", format_mac(normalize_mac(mac))}};
    QUARN_TRY_VOID(legacy_cmd(run.api, station_manager, body));

    const std::string shown = format_mac(mac);
    const auto write = [&](JsonWriter& json) { write_mac_action(json, w.action, shown); };
    QUARN_TRY_VOID(emit_action_result(run.output, write, std::string(w.done) + shown));
    return {};
}

}  // namespace quarn::commands
