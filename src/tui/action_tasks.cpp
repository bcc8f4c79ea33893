#include "tui/dashboard_tasks.hpp"

#include "api/client/url.hpp"
#include "api/types/mac.hpp"

namespace quarn::tui {

std::string display_mac(std::string_view mac) { return format_mac(normalize_mac(mac)); }

namespace {

std::expected<void, std::string> update_lock(const TaskLink& link, const std::string& mac, nlohmann::json body) {
    auto id = tui_find_client(link, mac);
    if (!id) return std::unexpected(id.error());
    return tui_put_user(link, "/rest/user/" + encode_path_segment(*id), body);
}

ActionOutcome outcome(std::expected<void, std::string> done, std::string success) {
    if (!done) return std::unexpected(done.error());
    return success;
}

}  // namespace

ActionOutcome run_client_action(const TaskLink& link, const ClientAction& action) {
    const std::string mac = display_mac(action.mac);
    const auto command = [&](const char* cmd) {
        return tui_post_cmd(link, "stamgr", nlohmann::json{{"cmd", cmd}, {"mac", mac}});
    };
    using K = ClientAction::Kind;
    switch (action.kind) {
        case K::Kick: return outcome(command("kick-sta"), "Kicked " + mac);
        case K::Block: return outcome(command("block-sta"), "Blocked " + mac);
        case K::Unblock: return outcome(command("unblock-sta"), "Unblocked " + mac);
        case K::LockToAp: {
            const std::string ap = display_mac(action.ap_mac);
            return outcome(update_lock(link, action.mac,
                                       nlohmann::json{{"mac", mac}, {"fixed_ap_enabled", true}, {"fixed_ap_mac", ap}}),
                           "Locked to AP " + ap);
        }
        case K::UnlockFromAp:
            return outcome(update_lock(link, action.mac, nlohmann::json{{"mac", mac}, {"fixed_ap_enabled", false}}),
                           "Unlocked from AP");
    }
    return std::unexpected(std::string("unknown action"));
}

ActionOutcome run_device_action(const TaskLink& link, const DeviceAction& action) {
    const std::string mac = display_mac(action.mac);
    const auto command = [&](const char* cmd) {
        return tui_post_cmd(link, "devmgr", nlohmann::json{{"cmd", cmd}, {"mac", mac}});
    };
    using K = DeviceAction::Kind;
    switch (action.kind) {
        case K::Restart: return outcome(command("restart"), "Restarting " + mac);
        case K::Upgrade: return outcome(command("upgrade"), "Upgrading " + mac);
        case K::Locate:
            return action.on ? outcome(command("set-locate"), "Locating " + mac)
                             : outcome(command("unset-locate"), "Stopped locating " + mac);
    }
    return std::unexpected(std::string("unknown action"));
}

void client_action_task(TaskLink link, std::shared_ptr<ActionChannel> channel, ClientAction action) {
    send_message(channel, run_client_action(link, action));
}

void device_action_task(TaskLink link, std::shared_ptr<ActionChannel> channel, DeviceAction action) {
    send_message(channel, run_device_action(link, action));
}

}  // namespace quarn::tui
