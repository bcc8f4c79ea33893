#include <string>

#include "api/client/legacy_calls.hpp"
#include "api/types/mac.hpp"
#include "commands/devices.hpp"
#include "output/print.hpp"

namespace quarn::commands {

namespace {

struct ActionWords {
    std::string_view command;   // the device manager's `cmd`
    std::string_view action;    // the ActionResult's `action`
    std::string_view question;  // "" for the actions that do not ask; "{}" is the MAC as typed
    std::string_view before;    // the text message around format_mac of the MAC as typed
    std::string_view after;
};

ActionWords words(DeviceActionKind action) {
    switch (action) {
        case DeviceActionKind::Restart: return {"restart", "restart", "Restart device ", "Restarting ", ""};
        case DeviceActionKind::Upgrade: return {"upgrade", "upgrade", "Upgrade firmware on ", "Upgrading firmware on ", ""};
        case DeviceActionKind::LocateOn: return {"set-locate", "locate_on", "", "Locating ", " (LED blinking)"};
        case DeviceActionKind::LocateOff: break;
    }
    return {"unset-locate", "locate_off", "", "Stopped locating ", ""};
}

}  // namespace

DevicesResult devices_action(DeviceActionKind action, std::string_view mac, DevicesRun& run) {
    const ActionWords w = words(action);
    // Consent first: nothing is sent before it is settled.
    if (!w.question.empty()) {
        const std::string question = std::string(w.question) + std::string(mac) + "?";
        if (auto confirmed = confirm_or_abort(run.yes, w.action, question, run.confirm); !confirmed)
            return std::unexpected(confirmed.error());
    }

    const nlohmann::json body{{"cmd", w.command}, {"mac", format_mac(normalize_mac(mac))}};
    if (auto sent = legacy_cmd(run.api, "devmgr", body); !sent) return std::unexpected(sent.error());

    const std::string shown = format_mac(mac);
    const ActionResult result{.action = std::string(w.action), .fields = {{"mac", shown}}};
    const std::string message = std::string(w.before) + shown + std::string(w.after);
    if (auto written = emit_result(run.output, result, message); !written) return std::unexpected(written.error());
    return {};
}

}  // namespace quarn::commands
