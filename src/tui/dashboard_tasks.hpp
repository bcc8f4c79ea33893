// The dashboard's background tasks: one refresh pass (five reads, one message) and one action
// on a client or device (one or two requests, one outcome). Each runs on the runtime's
// workers with its own copy of the API client and touches nothing but its inputs and its
// channel; the copies share the client's connection pool, which is safe across threads.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "api/client/api_client.hpp"
#include "tui/channels.hpp"

namespace quarn::tui {

// The client the dashboard's tasks copy: every request is abandoned once `cancel` is true,
// and a body that does not decode is the transport's decode failure, whatever its content
// type.
ApiClient task_client(const ApiClient& client, std::shared_ptr<const std::atomic<bool>> cancel);

// One pass: sysinfo, /api/system, health, clients, devices. A failed client read cuts the
// pass short with its error text.
RefreshMessage refresh_pass(const ApiClient& client);
void refresh_task(ApiClient client, std::shared_ptr<RefreshChannel> channel);

// An action's requests and its outcome. A failed command or update is worded as the dashboard
// shows it: the transport's own description when no answer came, "API error: {body}" for a
// command's failing status, "API error ({status}): {body}" for an update's, and the display
// text of a refusal inside a 2xx answer.
ActionOutcome run_client_action(const ApiClient& client, const ClientAction& action);
ActionOutcome run_device_action(const ApiClient& client, const DeviceAction& action);
void client_action_task(ApiClient client, std::shared_ptr<ActionChannel> channel, ClientAction action);
void device_action_task(ApiClient client, std::shared_ptr<ActionChannel> channel, DeviceAction action);

// format_mac of normalize_mac: the form a task sends and shows.
std::string display_mac(std::string_view mac);

}  // namespace quarn::tui
