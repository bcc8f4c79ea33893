// TerminalGuard: the terminal taken over by a full-screen view (raw mode, the alternate
// screen, no cursor) through ncursesw, and given back when the guard goes, on a signal or on
// std::terminate. It writes frames and reads key presses.
#pragma once

#include <chrono>
#include <expected>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "tui/frame.hpp"
#include "tui/key.hpp"

namespace quarn::tui {

// An input/output failure of the terminal, with its text.
struct TerminalError {
    std::string message;
};

class TerminalGuard {
  public:
    TerminalGuard(TerminalGuard&& other) noexcept;
    TerminalGuard& operator=(TerminalGuard&&) = delete;
    TerminalGuard(const TerminalGuard&) = delete;
    ~TerminalGuard();  // restores, ignoring a failure

    // Columns and rows now.
    std::expected<std::pair<int, int>, TerminalError> size();
    // Writes the frame; only the cells that changed reach the terminal.
    std::expected<void, TerminalError> draw(const Frame& frame);
    // Waits up to `wait` for a key press; nothing when none came.
    std::expected<std::optional<Key>, TerminalError> poll_key(std::chrono::milliseconds wait);
    // Gives the terminal back: every step is tried, the first failure is reported.
    std::expected<void, TerminalError> restore();

    struct State;

  private:
    friend std::expected<TerminalGuard, TerminalError> setup_terminal();
    explicit TerminalGuard(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// Raw mode and the alternate screen on the process's terminal. Fails, with nothing changed
// and nothing written, when standard input or output is not a terminal, or when the terminal
// type is unknown or cannot address the cursor.
std::expected<TerminalGuard, TerminalError> setup_terminal();

// Releases the guard: restores and discards the result.
inline void drop_terminal_guard(std::optional<TerminalGuard>& guard) { guard.reset(); }

}  // namespace quarn::tui
