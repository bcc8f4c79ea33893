// Dashboard keys: each key press as a state change and the command it gives.
#include "tui/dashboard_keys.hpp"

#include <gtest/gtest.h>

#include "tui/dashboard_fixture.hpp"

namespace quarn::tui {
namespace {

using testing::client;
using testing::device;
using testing::snapshot;

// ch makes a character key, with ctrl marking Ctrl held. k makes a key with no character, such as
// an arrow.
Key ch(char32_t c, bool ctrl = false) { return Key::character(c, ctrl); }
Key k(KeyCode code) { return Key::of(code); }

// Three clients and four devices. Under the default Total sort, the rows are id-1 (20 bytes), id-2
// (5) and id-3 (1), so client row 0 is Phone. Device rows keep their list order: Hall AP, Core
// switch, Ghost, then the unnamed device.
DashboardState sample() {
    auto state = new_dashboard_state();
    // The dashed upper-case MAC is passed through unchanged into ClientAction, so pending actions
    // carry the client's MAC exactly as stored.
    auto wireless = client("id-1", "Phone", "10.0.0.5", "AA-BB-CC-DD-EE-01", 10, 10);
    // No name, so prompts show "-" in its place (see "Kick -?").
    auto wired = client("id-2", std::nullopt, "10.0.0.6", "aa:bb:cc:dd:ee:02", 5, 0);
    wired.is_wired = true;
    // Locked and blocked, so 'b' offers Unblock and 'a' offers UnlockFromAp instead of the picker.
    auto locked = client("id-3", "Laptop", "10.0.0.7", "aa:bb:cc:dd:ee:03", 1, 0);
    locked.fixed_ap_enabled = true;
    locked.blocked = true;
    // Upgradable, so 'u' asks to upgrade it. Its type is qsw, and the picker further down offers
    // only the qap entries that have a MAC, so it is left out there.
    auto switch_device = device("11:11:11:11:11:01", "Core switch", "qsw");
    switch_device.upgradable = true;
    apply_snapshot(state,
                   snapshot({wireless, wired, locked}, {device("11:11:11:11:11:02", "Hall AP", "qap"),
                                                        switch_device, device(std::nullopt, "Ghost", "qap"),
                                                        device("11:11:11:11:11:04", std::nullopt, "qap")}));
    return state;
}

// Each case starts from a fresh sample. Every key must return NothingToDo and only move a
// selection. With three clients the last row is 2, and j and k act like Down and Up. After Tab the
// keys move device_selected instead: Down goes to 1, End goes to 3 (four devices).
TEST(DashboardKeys, ListViewNavigation) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        std::size_t client_selected;
        std::size_t device_selected;
    };
    const std::vector<Case> cases{
        {"down twice", {k(KeyCode::Down), ch(U'j')}, 2, 0},
        {"down past the end stays", {k(KeyCode::Down), k(KeyCode::Down), k(KeyCode::Down)}, 2, 0},
        {"up at the top stays", {k(KeyCode::Up), ch(U'k')}, 0, 0},
        {"end then home", {k(KeyCode::End), k(KeyCode::Home)}, 0, 0},
        {"end", {k(KeyCode::End)}, 2, 0},
        {"page down stops at the last row", {k(KeyCode::PageDown)}, 2, 0},
        {"page up", {k(KeyCode::End), k(KeyCode::PageUp)}, 0, 0},
        {"tab moves the keys to devices", {k(KeyCode::Tab), k(KeyCode::Down), k(KeyCode::End)}, 0, 3},
    };
    // A new state per case, so one case's moves never carry into the next.
    for (const auto& c : cases) {
        auto state = sample();
        for (const auto& key : c.keys)
            EXPECT_EQ(handle_dashboard_key(state, key), DashboardCommand(NothingToDo{}));
        EXPECT_EQ(state.client_selected, c.client_selected) << c.name;
        EXPECT_EQ(state.device_selected, c.device_selected) << c.name;
    }
}

// End on an empty list must leave the selection at 0 rather than wrapping to size minus one. A
// selection left past the end by a shorter refresh is clamped by the next navigation key.
TEST(DashboardKeys, EmptyListAndShortenedList) {
    auto state = new_dashboard_state();
    EXPECT_EQ(handle_dashboard_key(state, k(KeyCode::End)), DashboardCommand(NothingToDo{}));
    EXPECT_EQ(state.client_selected, 0u);
    state = sample();
    state.client_selected = 9;  // past the end after a refresh
    // 9 is past the three rows, so PageDown ends on the last row, 2.
    handle_dashboard_key(state, k(KeyCode::PageDown));
    EXPECT_EQ(state.client_selected, 2u);
}

// From the list, q, Esc and Ctrl+C quit, while Q and plain c do not. Ctrl+C still quits from a
// client detail but not from the confirm box or the picker. q counts as a quit in both of those,
// but not while a filter is being typed.
TEST(DashboardKeys, QuitKeys) {
    struct Case {
        const char* name;
        std::function<void(DashboardState&)> setup;
        Key key;
        bool quits;
    };
    const std::vector<Case> cases{
        {"q in the list", [](auto&) {}, ch(U'q'), true},
        {"Q does nothing", [](auto&) {}, ch(U'Q'), false},
        {"esc in the list", [](auto&) {}, k(KeyCode::Esc), true},
        {"ctrl+c in the list", [](auto&) {}, ch(U'c', true), true},
        {"c alone", [](auto&) {}, ch(U'c'), false},
        {"ctrl+c in a detail", [](auto& s) { s.overlay = overlay::ClientDetail{"id-1"}; }, ch(U'c', true),
         true},
        {"ctrl+c in the confirm box",
         [](auto& s) {
             // The pending command here is itself Quit, yet Ctrl+C must not return it.
             s.overlay = overlay::Confirm{"?", Quit{}};
         },
         ch(U'c', true), false},
        {"q in the confirm box",
         [](auto& s) {
             s.overlay = overlay::Confirm{"Kick?", ClientAction{}};
         },
         ch(U'q'), true},
        {"q in the picker",
         [](auto& s) {
             // A picker with no choices and its selection at 0.
             s.overlay = overlay::ApPicker{"id-1", {}, 0};
         },
         ch(U'q'), true},
        {"ctrl+c in the picker",
         [](auto& s) {
             s.overlay = overlay::ApPicker{"id-1", {}, 0};
         },
         ch(U'c', true), false},
        {"q while typing a filter", [](auto& s) { s.filter_editing = true; }, ch(U'q'), false},
    };
    for (const auto& c : cases) {
        auto state = sample();
        c.setup(state);
        // Only a returned Quit counts as quitting; any other command counts as not quitting.
        EXPECT_EQ(handle_dashboard_key(state, c.key) == DashboardCommand(Quit{}), c.quits) << c.name;
    }
}

// '/' starts editing. Each character is appended, including the non-ASCII ä, and Ctrl+C is typed
// as a plain c. Typing resets the selection to 0 (it was 2). Backspace removes one character
// without touching the selection. Enter leaves the mode and keeps the text, while Esc leaves it
// and clears the text.
TEST(DashboardKeys, FilterEditing) {
    auto state = sample();
    state.client_selected = 2;
    handle_dashboard_key(state, ch(U'/'));
    EXPECT_TRUE(state.filter_editing);
    // A u32string, so ä arrives as one key press; the filter is compared as the UTF-8 string
    // "päc".
    for (char32_t c : std::u32string(U"pä")) handle_dashboard_key(state, ch(c));
    handle_dashboard_key(state, ch(U'c', true));  // types the letter
    EXPECT_EQ(state.filter, "päc");
    EXPECT_EQ(state.client_selected, 0u);
    state.client_selected = 1;
    handle_dashboard_key(state, k(KeyCode::Backspace));
    // The second Backspace removes ä as a whole, leaving "p" rather than a broken byte.
    handle_dashboard_key(state, k(KeyCode::Backspace));
    EXPECT_EQ(state.filter, "p");
    EXPECT_EQ(state.client_selected, 1u);
    handle_dashboard_key(state, k(KeyCode::Enter));
    EXPECT_FALSE(state.filter_editing);
    EXPECT_EQ(state.filter, "p");
    handle_dashboard_key(state, ch(U'/'));
    handle_dashboard_key(state, ch(U'x'));
    handle_dashboard_key(state, k(KeyCode::Esc));
    EXPECT_FALSE(state.filter_editing);
    EXPECT_EQ(state.filter, "");
}

// The default is Total, so three presses of 's' go Name, Ip, then back to Total, and the selected
// index stays at 1 throughout.
TEST(DashboardKeys, SortCyclesAndKeepsTheSelection) {
    auto state = sample();
    state.client_selected = 1;
    const std::vector<SortMode> cycle{SortMode::Name, SortMode::Ip, SortMode::Total};
    for (auto mode : cycle) {
        handle_dashboard_key(state, ch(U's'));
        EXPECT_EQ(state.sort_mode, mode);
        EXPECT_EQ(state.client_selected, 1u);
    }
}

// In a client detail an action key returns NothingToDo and only opens a Confirm box that holds the
// command. Cases with no question expect the detail to stay as it was: a wired client has no AP
// lock, and an id that is no longer in the list gets no action.
TEST(DashboardKeys, ClientDetailActionsAskFirst) {
    struct Case {
        const char* name;
        std::string client_id;
        char32_t key;
        std::optional<std::string> question;
        DashboardCommand pending;
    };
    const std::vector<Case> cases{
        {"kick", "id-1", U'k', "Kick Phone?",
         ClientAction{ClientAction::Kind::Kick, "AA-BB-CC-DD-EE-01", ""}},
        {"block", "id-1", U'b', "Block Phone?",
         ClientAction{ClientAction::Kind::Block, "AA-BB-CC-DD-EE-01", ""}},
        {"unblock", "id-3", U'b', "Unblock Laptop?",
         ClientAction{ClientAction::Kind::Unblock, "aa:bb:cc:dd:ee:03", ""}},
        {"unlock", "id-3", U'a', "Unlock Laptop from AP?",
         ClientAction{ClientAction::Kind::UnlockFromAp, "aa:bb:cc:dd:ee:03", ""}},
        {"kick by host-less name", "id-2", U'k', "Kick -?",
         ClientAction{ClientAction::Kind::Kick, "aa:bb:cc:dd:ee:02", ""}},
        {"wired client has no AP lock", "id-2", U'a', std::nullopt, NothingToDo{}},
        {"vanished client", "gone", U'k', std::nullopt, NothingToDo{}},
    };
    for (const auto& c : cases) {
        auto state = sample();
        state.overlay = overlay::ClientDetail{c.client_id};
        EXPECT_EQ(handle_dashboard_key(state, ch(c.key)), DashboardCommand(NothingToDo{})) << c.name;
        if (!c.question) {
            EXPECT_EQ(state.overlay, std::optional<Overlay>(overlay::ClientDetail{c.client_id})) << c.name;
            continue;
        }
        ASSERT_TRUE(state.overlay && std::holds_alternative<overlay::Confirm>(*state.overlay)) << c.name;
        const auto confirm = std::get<overlay::Confirm>(*state.overlay);
        EXPECT_EQ(confirm.question, *c.question);
        EXPECT_EQ(confirm.pending, c.pending);
        // y runs it and closes the box; n would drop it.
        auto declined = state;
        // The copy lets 'n' and 'Y' each act on the same open box.
        EXPECT_EQ(handle_dashboard_key(declined, ch(U'n')), DashboardCommand(NothingToDo{}));
        EXPECT_FALSE(declined.overlay);
        // Upper-case Y confirms as well and returns the pending command itself.
        EXPECT_EQ(handle_dashboard_key(state, ch(U'Y')), c.pending);
        EXPECT_FALSE(state.overlay);
    }
}

// 'a' on a wireless client opens a picker of the qap devices that have a MAC, in device order,
// with a missing name shown as "-". Choosing one returns LockToAp at once, with no confirm box,
// and closes the overlay.
TEST(DashboardKeys, AccessPointPickerLocksWithoutAsking) {
    auto state = sample();
    // Enter opens the detail of row 0.
    handle_dashboard_key(state, k(KeyCode::Enter));  // Phone, the largest total, is first
    ASSERT_EQ(state.overlay, std::optional<Overlay>(overlay::ClientDetail{"id-1"}));
    handle_dashboard_key(state, ch(U'a'));
    const std::vector<ApChoice> offered{{"11:11:11:11:11:02", "Hall AP"}, {"11:11:11:11:11:04", "-"}};
    ASSERT_EQ(state.overlay, std::optional<Overlay>(overlay::ApPicker{"id-1", offered, 0}));
    handle_dashboard_key(state, k(KeyCode::Down));
    handle_dashboard_key(state, k(KeyCode::Down));
    // Two entries, so the second Down stays at 1.
    EXPECT_EQ(std::get<overlay::ApPicker>(*state.overlay).selected, 1u);
    handle_dashboard_key(state, k(KeyCode::Esc));
    // Esc in the picker returns to the client detail instead of closing everything.
    EXPECT_EQ(state.overlay, std::optional<Overlay>(overlay::ClientDetail{"id-1"}));
    handle_dashboard_key(state, ch(U'a'));
    handle_dashboard_key(state, ch(U'j'));
    // The command pairs the client's stored MAC with the MAC of entry 1, which j selected.
    EXPECT_EQ(handle_dashboard_key(state, k(KeyCode::Enter)),
              DashboardCommand(
                  ClientAction{ClientAction::Kind::LockToAp, "AA-BB-CC-DD-EE-01", "11:11:11:11:11:04"}));
    EXPECT_FALSE(state.overlay);

    // With nothing to offer, Enter keeps the picker open.
    state.overlay = overlay::ApPicker{"id-1", {}, 0};
    EXPECT_EQ(handle_dashboard_key(state, k(KeyCode::Enter)), DashboardCommand(NothingToDo{}));
    EXPECT_TRUE(state.overlay);
}

// Tab then Down selects Core switch. Its detail is keyed by the MAC without separators, while the
// actions carry the MAC as the device list has it.
TEST(DashboardKeys, DeviceDetailActions) {
    auto state = sample();
    handle_dashboard_key(state, k(KeyCode::Tab));
    handle_dashboard_key(state, k(KeyCode::Down));
    handle_dashboard_key(state, k(KeyCode::Enter));
    ASSERT_EQ(state.overlay, std::optional<Overlay>(overlay::DeviceDetail{"111111111101"}));
    // Locate flips without asking and keeps the detail open.
    EXPECT_EQ(handle_dashboard_key(state, ch(U'l')),
              DashboardCommand(DeviceAction{DeviceAction::Kind::Locate, "11:11:11:11:11:01", true}));
    EXPECT_EQ(handle_dashboard_key(state, ch(U'l')),
              DashboardCommand(DeviceAction{DeviceAction::Kind::Locate, "11:11:11:11:11:01", false}));
    EXPECT_TRUE(std::holds_alternative<overlay::DeviceDetail>(*state.overlay));
    handle_dashboard_key(state, ch(U'u'));
    EXPECT_EQ(std::get<overlay::Confirm>(*state.overlay).question, "Upgrade firmware on Core switch?");
    // Esc in a confirm box closes the whole overlay; it does not return to the device detail.
    handle_dashboard_key(state, k(KeyCode::Esc));
    EXPECT_FALSE(state.overlay);

    // Enter on a device without a MAC opens nothing; 'u' without an upgrade does nothing.
    state.device_selected = 2;
    handle_dashboard_key(state, k(KeyCode::Enter));
    EXPECT_FALSE(state.overlay);
    // Hall AP is not upgradable, so 'u' must leave this detail unchanged.
    state.overlay = overlay::DeviceDetail{"111111111102"};
    handle_dashboard_key(state, ch(U'u'));
    EXPECT_EQ(state.overlay, std::optional<Overlay>(overlay::DeviceDetail{"111111111102"}));
    handle_dashboard_key(state, ch(U'r'));
    EXPECT_EQ(std::get<overlay::Confirm>(*state.overlay).question, "Restart Hall AP?");
    // Restart is confirmed with 'y' and carries false in its last field.
    EXPECT_EQ(handle_dashboard_key(state, ch(U'y')),
              DashboardCommand(DeviceAction{DeviceAction::Kind::Restart, "11:11:11:11:11:02", false}));
}

}  // namespace
}  // namespace quarn::tui
