#include <string>

#include <nlohmann/json.hpp>
#include "api/client/legacy_calls.hpp"

#include "api/types/mac.hpp"
#include "base/try.hpp"
#include "commands/devices/devices.hpp"
#include "commands/shared/action_result.hpp"
#include "output/print.hpp"

namespace quarn::commands {

namespace {

struct ActionWords {
    std::string_view command;   // the device manager's `cmd`
    std::string_view action;    // the result's `action`
    std::string_view question;  // "" for the actions that do not ask; "{}" is the MAC as typed
    std::string_view before;    // the text message around format_mac of the MAC as typed
    std::string_view after;
};

ActionWords words(DeviceActionKind action) {
    switch (action) {
        case DeviceActionKind::Restart:
            return {"restart", "restart", "Restart device ", "Restarting ", ""};
        case DeviceActionKind::Upgrade:
            return {"upgrade", "upgrade", "Upgrade firmware on ", "Upgrading firmware on ", ""};
        case DeviceActionKind::LocateOn:
            return {"set-locate", "locate_on", "", "Locating ", " (LED blinking)"};
        case DeviceActionKind::LocateOff:
            break;
    }
    return {"unset-locate", "locate_off", "", "Stopped locating ", ""};
}

}  // namespace

DevicesResult devices_action(DeviceActionKind action, std::string_view mac, GroupRun& run) {
    const ActionWords w = words(action);
    // Consent first: nothing is sent before it is settled.
    if (!w.question.empty()) {
        const std::string question = std::string(w.question) + std::string(mac) + "?";
        QUARN_TRY_VOID(confirm_or_abort(run.yes, w.action, question, run.confirm));
    }

    const nlohmann::json body{{"cmd", w.command}, {"mac", format_mac(normalize_mac(mac))}};
    QUARN_TRY_VOID(legacy_cmd(run.api, device_manager, body));

    const std::string shown = format_mac(mac);
    const std::string message = std::string(w.before) + shown + std::string(w.after);
    const auto write = [&](JsonWriter& json) { write_mac_action(json, w.action, shown); };
    QUARN_TRY_VOID(emit_action_result(run.output, write, message));
    return {};
}

}  // namespace quarn::commands
