/*
 * Runs the port view's full-screen loop: fetch the device when due, redraw, then wait up to 100 ms
 * for a key, so the screen redraws about ten times a second while fetches follow the interval. Any
 * terminal failure ends the loop with that error, and the terminal is restored on every exit.
 */
#include "tui/port_view_loop.hpp"

#include "api/client/error_display.hpp"
#include "api/client/legacy_calls.hpp"
#include "base/try.hpp"

namespace quarn::tui {

bool handle_port_view_key(PortViewState& state, const Key& key) {
    if (key.code == KeyCode::Up || key.is_char(U'k')) {
        if (state.scroll > 0) --state.scroll;
    } else if (key.code == KeyCode::Down || key.is_char(U'j')) {
        // Scrolling stops once the last port is the top row.
        if (state.device && state.scroll + 1 < state.device->port_table.size()) ++state.scroll;
    } else if (key.is_char(U'q') || key.code == KeyCode::Esc || (key.is_char(U'c') && key.ctrl)) {
        return true;
    }
    return false;
}

std::expected<void, TerminalError> run_port_live_view(const ApiClient& client, std::string_view mac,
                                                      std::uint64_t interval_secs) {
    QUARN_TRY(auto terminal, setup_terminal());
    auto state = new_port_view_state(interval_secs);
    std::optional<Clock::time_point> last_fetch;
    std::expected<void, TerminalError> result;
    for (;;) {
        if (!last_fetch ||
            std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - *last_fetch).count() >=
                static_cast<long long>(std::min<std::uint64_t>(interval_secs, 1u << 30))) {
            auto device = get_device_by_mac(client, mac);
            if (device) {
                state.device = std::move(*device);
                update_port_rates(state, Clock::now());
                state.error.reset();
            } else {
                state.error = display_api_error(device.error());
            }
            last_fetch = Clock::now();
        }
        auto size = terminal.size();
        if (!size) {
            result = std::unexpected(size.error());
            break;
        }
        Frame frame(size->first, size->second);
        draw_port_view(frame, state);
        if (auto drawn = terminal.draw(frame); !drawn) {
            result = drawn;
            break;
        }
        auto key = terminal.poll_key(std::chrono::milliseconds(100));
        if (!key) {
            result = std::unexpected(key.error());
            break;
        }
        // No key within the wait gives an empty value, and the loop simply goes round again.
        if (*key && handle_port_view_key(state, **key)) break;
    }
    (void)terminal.restore();
    return result;
}

}  // namespace quarn::tui
