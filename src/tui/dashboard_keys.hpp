// The dashboard's keyboard: one key press changes the state (selection, focus, filter, sort,
// popups) and may ask the loop to quit or to run an action.
#pragma once

#include "tui/dashboard_state.hpp"
#include "tui/key.hpp"

namespace quarn::tui {

DashboardCommand handle_dashboard_key(DashboardState& state, const Key& key);

// The access points a client can be locked to: devices of type "qap" with a MAC, in list order.
std::vector<ApChoice> ap_choices(const DashboardState& state);

}  // namespace quarn::tui
