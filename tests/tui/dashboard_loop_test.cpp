// The dashboard loop's bookkeeping: when a refresh is due and how the client list scrolls to
// keep the selected row visible.
#include "tui/dashboard_loop.hpp"

#include <gtest/gtest.h>

#include "tui/dashboard_draw.hpp"

namespace quarn::tui {
namespace {

using namespace std::chrono_literals;

TEST(DashboardLoop, RefreshIsDueAtOnceThenAfterWholeIntervals) {
    const Clock::time_point t{};
    struct Case {
        std::optional<Clock::time_point> last;
        std::uint64_t interval;
        Clock::time_point now;
        bool due;
    };
    for (const auto& c : std::vector<Case>{{std::nullopt, 2, t, true},
                                           {std::nullopt, UINT64_MAX, t, true},
                                           {t, 0, t, true},
                                           {t, 2, t + 1999ms, false},
                                           {t, 2, t + 2s, true},
                                           {t, UINT64_MAX, t + 1000h, false}}) {
        EXPECT_EQ(refresh_due(c.last, c.interval, c.now), c.due);
    }
}

TEST(DashboardLoop, SelectionStaysVisible) {
    auto state = new_dashboard_state();
    const std::size_t rows = client_rows_available(30, 5);
    ASSERT_EQ(rows, 13u);
    state.client_selected = 12;
    keep_selection_visible(state, rows);
    EXPECT_EQ(state.client_offset, 0u);
    state.client_selected = 13;
    keep_selection_visible(state, rows);
    EXPECT_EQ(state.client_offset, 1u);
    state.client_selected = 0;
    keep_selection_visible(state, rows);
    EXPECT_EQ(state.client_offset, 0u);
    // No room for any row: the offset is left alone.
    state.client_offset = 4;
    state.client_selected = 40;
    keep_selection_visible(state, client_rows_available(17, 5));
    EXPECT_EQ(state.client_offset, 4u);
}

}  // namespace
}  // namespace quarn::tui
