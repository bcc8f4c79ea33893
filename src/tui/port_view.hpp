// The live port view of one switch or router: per-port link, speed, PoE, transmit and receive
// rates worked out from the growth of the byte counters between fetches, and byte totals.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "api/types/port_records.hpp"
#include "tui/frame.hpp"
#include "tui/table.hpp"

namespace quarn::tui {

struct PortSample {
    std::uint64_t tx_bytes = 0;
    std::uint64_t rx_bytes = 0;
    std::chrono::steady_clock::time_point taken_at;
};

struct PortRate {
    double tx_per_sec = 0;
    double rx_per_sec = 0;
};

struct PortViewState {
    std::optional<api::DeviceWithPorts> device;
    std::optional<std::string> error;
    std::map<std::uint32_t, PortSample> samples;
    std::map<std::uint32_t, PortRate> rates;
    std::size_t scroll = 0;
    std::uint64_t interval_secs = 2;
};

PortViewState new_port_view_state(std::uint64_t interval_secs);

// Updates samples and rates from the ports of the state's device, as of `now`.
void update_port_rates(PortViewState& state, std::chrono::steady_clock::time_point now);

void draw_port_view(Frame& frame, const PortViewState& state);
TableRow port_view_row(const api::PortEntry& port, const PortViewState& state);
Span rate_cell(std::optional<double> rate);

// A rate that does not change for this long is no longer shown.
inline constexpr std::chrono::seconds rate_stale_after{180};

}  // namespace quarn::tui
