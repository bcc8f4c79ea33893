/*
 * Runs the dashboard as a single loop that owns the state and draws it, while refresh passes and
 * actions run as tasks on the thread pool and report back through two channels. Each turn starts a
 * refresh if one is due and none is in flight, takes at most one message from each channel,
 * expires the status line, draws, waits up to key_wait for a key, and turns the resulting command
 * into a posted task. Tasks hold copies of the client and shared pointers to the channels; the
 * Dashboard's destructor sets the cancel flag and closes both channels.
 */
#include "tui/dashboard_loop.hpp"

#include <asio/post.hpp>

#include "base/try.hpp"
#include "tui/dashboard_draw.hpp"
#include "tui/dashboard_keys.hpp"
#include "tui/dashboard_tasks.hpp"
#include "tui/task_faults.hpp"

namespace quarn::tui {

namespace {
constexpr std::chrono::milliseconds key_wait{100};
constexpr std::chrono::seconds status_lifetime{3};
}  // namespace

// Only the client list scrolls. With 10 rows, offset 0 and selection 12, the offset becomes 3, so
// rows 3 to 12 show; moving back to row 2 sets the offset to 2. Zero rows leaves the offset alone.
void keep_selection_visible(DashboardState& state, std::size_t rows) {
    if (rows == 0) return;
    if (state.client_selected < state.client_offset) {
        state.client_offset = state.client_selected;
    } else if (state.client_selected >= state.client_offset + rows) {
        state.client_offset = state.client_selected - rows + 1;
    }
}

bool refresh_due(const std::optional<Clock::time_point>& last, std::uint64_t interval_secs,
                 Clock::time_point now) {
    if (!last) return true;
    // Elapsed time is truncated to whole seconds, so with interval 5, 4.9 s counts as 4 and is not
    // due. A last time later than now gives a negative count and is not due.
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - *last).count();
    return elapsed >= 0 && static_cast<std::uint64_t>(elapsed) >= interval_secs;
}

namespace {

class Dashboard {
  public:
    // client_ is built from cancel_, which works only because cancel_ is declared before client_;
    // keep that member order.
    Dashboard(const ApiClient& client, std::uint64_t interval, asio::thread_pool::executor_type executor)
        : interval_(interval),
          executor_(executor),
          client_(task_client(client, cancel_)),
          refresh_(std::make_shared<RefreshChannel>(executor, refresh_capacity)),
          actions_(std::make_shared<ActionChannel>(executor, action_capacity)) {}

    // Tasks still running are abandoned: their requests are cancelled and what they would
    // send is dropped.
    ~Dashboard() {
        // The flag is set first so running requests stop, and only then are both channels closed
        // and cancelled.
        cancel_->store(true);
        refresh_->close();
        actions_->close();
        refresh_->cancel();
        actions_->cancel();
    }

    std::expected<void, TerminalError> run(TerminalGuard& terminal) {
        for (;;) {
            start_refresh_if_due();
            take_messages();
            // A status line stays for status_lifetime (3 s) after the action outcome that set it.
            if (state_.status_line && Clock::now() - state_.status_line->second >= status_lifetime) {
                state_.status_line.reset();
            }
            QUARN_TRY(const auto size, terminal.size());
            // The selection is left alone while the first pass is loading.
            if (!state_.loading)
                keep_selection_visible(state_, client_rows_available(size.second, state_.devices.size()));
            Frame frame(size.first, size.second);
            draw_dashboard(frame, state_);
            QUARN_TRY_VOID(terminal.draw(frame));
            QUARN_TRY(const auto key, terminal.poll_key(key_wait));
            if (!key) continue;
            const auto command = handle_dashboard_key(state_, *key);
            if (std::holds_alternative<Quit>(command)) return {};
            if (const auto* action = std::get_if<ClientAction>(&command)) {
                asio::post(executor_,
                           guarded(faults_, [client = client_, channel = actions_, action = *action] {
                               client_action_task(client, channel, action);
                           }));
            } else if (const auto* action = std::get_if<DeviceAction>(&command)) {
                asio::post(executor_,
                           guarded(faults_, [client = client_, channel = actions_, action = *action] {
                               device_action_task(client, channel, action);
                           }));
            }
        }
    }

  private:
    void start_refresh_if_due() {
        // Only one refresh runs at a time, and the next interval is timed from when its result
        // arrives.
        if (refresh_in_flight_ || !refresh_due(last_refresh_, interval_, Clock::now())) return;
        // The loading screen shows only before any clients have arrived, so later passes keep the
        // old list on screen.
        state_.loading = state_.clients.empty();
        refresh_in_flight_ = true;
        asio::post(executor_, guarded(faults_, [client = client_, channel = refresh_] {
                       refresh_task(client, channel);
                   }));
    }

    void take_messages() {
        // Task faults are checked before any message is used.
        faults_->rethrow_first();
        if (auto message = try_take<RefreshMessage>(*refresh_)) {
            last_refresh_ = Clock::now();
            refresh_in_flight_ = false;
            if (*message) {
                apply_snapshot(state_, std::move(**message));
            } else {
                state_.loading = false;
                // A failed pass keeps the previous lists and only records its error.
                state_.last_error = std::move(message->error());
            }
        }
        if (auto outcome = try_take<ActionOutcome>(*actions_)) {
            if (*outcome) {
                state_.status_line = std::make_pair(std::move(**outcome), Clock::now());
                // Clearing last_refresh_ makes refresh_due true, but the new pass starts only
                // after any pass in flight has reported.
                last_refresh_.reset();  // the change shows at once
            } else {
                state_.last_error = std::move(outcome->error());
            }
        }
    }

    std::uint64_t interval_;
    asio::thread_pool::executor_type executor_;
    std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
    // Each task gets its own copy; the flag cancels them all.
    ApiClient client_;
    std::shared_ptr<RefreshChannel> refresh_;
    std::shared_ptr<ActionChannel> actions_;
    std::shared_ptr<TaskFaults> faults_ = std::make_shared<TaskFaults>();
    DashboardState state_ = new_dashboard_state();
    std::optional<Clock::time_point> last_refresh_;
    bool refresh_in_flight_ = false;
};

}  // namespace

std::expected<void, TerminalError> run_dashboard(const ApiClient& client, std::uint64_t interval_secs,
                                                 asio::thread_pool::executor_type executor) {
    // If the terminal cannot be set up, the error is returned before any task starts.
    QUARN_TRY(auto terminal, setup_terminal());
    std::expected<void, TerminalError> result;
    {
        // The inner scope destroys the Dashboard, cancelling its tasks, before the terminal is
        // restored. A failed restore is ignored, and run's result is returned.
        Dashboard dashboard(client, interval_secs, executor);
        result = dashboard.run(terminal);
    }
    (void)terminal.restore();
    return result;
}

}  // namespace quarn::tui
