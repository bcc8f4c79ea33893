// The dashboard's background tasks: one refresh pass (five reads, one message) and one action
// on a client or device (one or two requests, one outcome). Each runs on the runtime's
// workers and touches nothing but its own inputs and its channel.
#pragma once

#include <memory>

#include "tui/channels.hpp"
#include "tui/tui_requests.hpp"

namespace quarn::tui {

// One pass: sysinfo, /api/system, health, clients, devices. A failed client read cuts the
// pass short with its error text.
RefreshMessage refresh_pass(const TaskLink& link);
void refresh_task(TaskLink link, std::shared_ptr<RefreshChannel> channel);

ActionOutcome run_client_action(const TaskLink& link, const ClientAction& action);
ActionOutcome run_device_action(const TaskLink& link, const DeviceAction& action);
void client_action_task(TaskLink link, std::shared_ptr<ActionChannel> channel, ClientAction action);
void device_action_task(TaskLink link, std::shared_ptr<ActionChannel> channel, DeviceAction action);

// format_mac of normalize_mac: the form a task sends and shows.
std::string display_mac(std::string_view mac);

}  // namespace quarn::tui
