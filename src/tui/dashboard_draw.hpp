// The dashboard's screen: header with the controller and its health, the clients panel, the
// devices panel and the footer; the connecting box before the first data; popups on top.
#pragma once

#include <cstdint>
#include <optional>

#include "tui/dashboard_state.hpp"
#include "tui/frame.hpp"
#include "tui/table.hpp"

namespace quarn::tui {

void draw_dashboard(Frame& frame, const DashboardState& state);

TableRow dashboard_client_row(const api::LegacyClient& client, std::size_t index, const DashboardState& state,
                              bool focused);
TableRow dashboard_device_row(const api::LegacyDevice& device, std::size_t index, const DashboardState& state,
                              bool focused);
Color device_state_colour(std::optional<std::uint32_t> state);

// Rows of the clients panel left for client entries on a terminal of `rows` rows.
std::size_t client_rows_available(int rows, std::size_t device_count);

// The spans the footer and popups build key lines from.
Span key_hint(std::string text);
Span hint_label(std::string text);

// The popup of the state's overlay, over the finished screen.
void draw_overlay(Frame& frame, const DashboardState& state);

}  // namespace quarn::tui
