// run_port_live_view: `devices ports MAC --live` and `ports list MAC --live`. Fetches the device
// every interval (awaited in place), draws the port view, and reads keys between fetches.
#pragma once

#include <cstdint>
#include <expected>
#include <string_view>

#include "api/client/api_client.hpp"
#include "tui/dashboard_state.hpp"
#include "tui/key.hpp"
#include "tui/port_view.hpp"
#include "tui/terminal.hpp"

namespace quarn::tui {

std::expected<void, TerminalError> run_port_live_view(const ApiClient& client, std::string_view mac,
                                                      std::uint64_t interval_secs);

// One key in the port view; true when it quits.
bool handle_port_view_key(PortViewState& state, const Key& key);

}  // namespace quarn::tui
