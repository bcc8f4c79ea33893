/*
 * Writes the result object of an action on one MAC address: the action name, the MAC, and a status
 * that is always "ok".
 */
#include "commands/shared/action_result.hpp"

namespace quarn::commands {

void write_mac_action(JsonWriter& json, std::string_view action, std::string_view mac) {
    static const JsonKeys keys{"action", "mac", "status"};
    JsonObject object(json, keys);
    object.field(0, action);
    object.field(1, mac);
    object.field(2, "ok");
}

}  // namespace quarn::commands
