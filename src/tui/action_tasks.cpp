/*
 * Carries out the dashboard's client and device actions against the controller and reduces each
 * result to one line of text. Kick, block, unblock and the device commands are each one legacy
 * command posted to the station or device manager. Locking a client to an AP first looks up the
 * client's record id among the stations and then sends a PUT to that user record. failure_text
 * turns any failed request into the message the dashboard shows. The two task functions run one
 * action each and send its outcome over the action channel.
 */
#include <nlohmann/json.hpp>

#include "api/client/error_display.hpp"
#include "api/client/legacy_calls.hpp"
#include "api/client/stations.hpp"
#include "api/types/mac.hpp"
#include "base/try.hpp"
#include "tui/dashboard_tasks.hpp"

namespace quarn::tui {

// Normalising before formatting means any accepted spelling of a MAC shows up in one form, both in
// request bodies and in messages.
std::string display_mac(std::string_view mac) { return format_mac(normalize_mac(mac)); }

namespace {

// The transport's own description, without the "HTTP error: " of the display text.
std::string transport_text(const TransportError& error) {
    // Each cause is appended after ": ". A text with two causes therefore reads "text: first:
    // second".
    std::string text = error.text();
    for (const auto& cause : error.causes()) text += ": " + cause;
    return text;
}

// The body text of a failing status, as the status check kept it.
std::string status_body(const ApiError& error) {
    // Auth and NotFound failures keep the body as text and Api failures as message; any other kind
    // falls back to the general display text.
    if (const auto* e = error.get<api_error::Auth>()) return e->text;
    if (const auto* e = error.get<api_error::NotFound>()) return e->text;
    if (const auto* e = error.get<api_error::Api>()) return e->message;
    return display_api_error(error);
}

enum class StatusWording { BodyOnly, WithStatus };

// With a status, the text reads "API error: <body>" or, for example, "API error (404): <body>".
// Without a status, a transport failure shows the transport's own text, and anything else shows
// the general display text.
std::string failure_text(const FailedRequest& failure, StatusWording wording) {
    if (failure.status) {
        if (wording == StatusWording::BodyOnly) return "API error: " + status_body(failure.error);
        return "API error (" + std::to_string(*failure.status) + "): " + status_body(failure.error);
    }
    if (const auto* http = failure.error.get<api_error::Http>()) return transport_text(http->error);
    return display_api_error(failure.error);  // a refusal inside a 2xx answer
}

std::expected<void, std::string> command(const ApiClient& client, std::string_view manager,
                                         const nlohmann::json& body) {
    QUARN_TRY_VOID_MAP_ERROR(legacy_cmd_lenient(client, manager, body), [](const FailedRequest& failure) {
        return failure_text(failure, StatusWording::BodyOnly);
    });
    return {};
}

// The record id of the client with this MAC, or "Client {mac} not found".
std::expected<std::string, std::string> find_client_id(const ApiClient& client, std::string_view mac) {
    const std::string wanted = normalize_mac(mac);
    QUARN_TRY_MAP_ERROR(const auto stations, list_stations(client), display_api_error);
    for (const auto& station : stations) {
        if (station.mac && normalize_mac(*station.mac) == wanted) {
            if (station.id.empty()) break;
            return station.id;
        }
    }
    return std::unexpected("Client " + std::string(mac) + " not found");
}

// Two requests in order: the station lookup, whose error text is returned unchanged, and then the
// PUT to the user record. Only the PUT's failures include the HTTP status.
std::expected<void, std::string> update_lock(const ApiClient& client, const std::string& mac,
                                             const nlohmann::json& body) {
    QUARN_TRY(const auto id, find_client_id(client, mac));
    QUARN_TRY_VOID_MAP_ERROR(put_user_lenient(client, id, body), [](const FailedRequest& failure) {
        return failure_text(failure, StatusWording::WithStatus);
    });
    return {};
}

ActionOutcome outcome(std::expected<void, std::string> done, std::string success) {
    QUARN_TRY_VOID(std::move(done));
    return success;
}

}  // namespace

// The display form of the MAC goes into request bodies and messages. update_lock gets the raw
// action.mac, because find_client_id normalises it itself.
ActionOutcome run_client_action(const ApiClient& client, const ClientAction& action) {
    const std::string mac = display_mac(action.mac);
    const auto station_command = [&](const char* cmd) {
        return command(client, station_manager, nlohmann::json{{"cmd", cmd}, {"mac", mac}});
    };
    using K = ClientAction::Kind;
    switch (action.kind) {
        case K::Kick:
            return outcome(station_command("kick-sta"), "Kicked " + mac);
        case K::Block:
            return outcome(station_command("block-sta"), "Blocked " + mac);
        case K::Unblock:
            return outcome(station_command("unblock-sta"), "Unblocked " + mac);
        case K::LockToAp: {
            const std::string ap = display_mac(action.ap_mac);
            return outcome(
                update_lock(client, action.mac,
                            nlohmann::json{{"mac", mac}, {"fixed_ap_enabled", true}, {"fixed_ap_mac", ap}}),
                "Locked to AP " + ap);
        }
        case K::UnlockFromAp:
            return outcome(
                update_lock(client, action.mac, nlohmann::json{{"mac", mac}, {"fixed_ap_enabled", false}}),
                "Unlocked from AP");
    }
    // Reached only for a kind value outside the listed enumerators.
    return std::unexpected(std::string("unknown action"));
}

ActionOutcome run_device_action(const ApiClient& client, const DeviceAction& action) {
    const std::string mac = display_mac(action.mac);
    const auto device_command = [&](const char* cmd) {
        return command(client, device_manager, nlohmann::json{{"cmd", cmd}, {"mac", mac}});
    };
    using K = DeviceAction::Kind;
    switch (action.kind) {
        case K::Restart:
            return outcome(device_command("restart"), "Restarting " + mac);
        case K::Upgrade:
            return outcome(device_command("upgrade"), "Upgrading " + mac);
        case K::Locate:
            // One Locate kind covers both directions; action.on chooses between set-locate and
            // unset-locate and the matching message.
            return action.on ? outcome(device_command("set-locate"), "Locating " + mac)
                             : outcome(device_command("unset-locate"), "Stopped locating " + mac);
    }
    return std::unexpected(std::string("unknown action"));
}

// Each task sends exactly one message, success or failure. The client and action are taken by
// value, so the task holds its own objects while it runs.
void client_action_task(ApiClient client, std::shared_ptr<ActionChannel> channel, ClientAction action) {
    send_message(channel, run_client_action(client, action));
}

void device_action_task(ApiClient client, std::shared_ptr<ActionChannel> channel, DeviceAction action) {
    send_message(channel, run_device_action(client, action));
}

}  // namespace quarn::tui
