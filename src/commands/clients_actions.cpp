#include <string>

#include "api/client/legacy_calls.hpp"
#include "api/types/mac.hpp"
#include "commands/clients.hpp"
#include "output/print.hpp"

namespace quarn::commands {

namespace {

struct ActionWords {
    std::string_view action;    // the ActionResult's `action` and the confirmation's word
    std::string_view question;  // "{}" is the MAC as typed
    std::string_view command;   // the station manager's `cmd`
    std::string_view done;      // "{}" is format_mac of the MAC as typed
};

ActionWords words(StationAction action) {
    switch (action) {
        case StationAction::Block: return {"block", "Block client ", "block-sta", "Blocked "};
        case StationAction::Unblock: return {"unblock", "Unblock client ", "unblock-sta", "Unblocked "};
        case StationAction::Kick: break;
    }
    return {"kick", "Disconnect client ", "kick-sta", "Kicked "};
}

}  // namespace

ClientsResult clients_station_action(StationAction action, std::string_view mac, ClientsRun& run) {
    const ActionWords w = words(action);
    // Consent first: nothing is sent before it is settled.
    const std::string question = std::string(w.question) + std::string(mac) + "?";
    if (auto confirmed = confirm_or_abort(run.yes, w.action, question, run.confirm); !confirmed)
        return std::unexpected(confirmed.error());

    const nlohmann::json body{{"cmd", w.command}, {"mac", format_mac(normalize_mac(mac))}};
    if (auto sent = legacy_cmd(run.api, "stamgr", body); !sent) return std::unexpected(sent.error());

    const std::string shown = format_mac(mac);
    const ActionResult result{.action = std::string(w.action), .fields = {{"mac", shown}}};
    if (auto written = emit_result(run.output, result, std::string(w.done) + shown); !written)
        return std::unexpected(written.error());
    return {};
}

}  // namespace quarn::commands
