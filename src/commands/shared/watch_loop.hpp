// The refresh loop of the list commands' watch mode (`clients list --watch`, `devices list
// --watch`): alternate screen, then every N seconds home + clear, a heading on standard error,
// one fetch-and-print; a failed fetch is one "Error: {}" line and the loop goes on. It ends
// only with the process (or a failed write to standard output); on SIGINT, SIGTERM, SIGHUP,
// SIGQUIT, a crash signal or std::terminate the terminal is given back its main screen first.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "output/streams.hpp"

namespace quarn {

// What one refresh gives back: nothing on success, or the display text of the failed fetch.
// A failed write to standard output is the error that ends the loop.
using RefreshResult = std::expected<std::optional<std::string>, WriteError>;

struct WatchLoop {
    std::uint64_t seconds = 0;
    std::string_view what;  // "devices list": heading "Every {}s | {what} (press Ctrl+C to exit)"
    std::function<RefreshResult()> refresh;
    // Seams for tests; production sleeps for real and never stops by itself.
    std::function<void(std::chrono::seconds)> sleep;
    std::optional<std::size_t> max_cycles;
};

// "Every {}s | {} (press Ctrl+C to exit)" followed by an empty line (two line feeds).
std::string watch_heading(std::uint64_t seconds, std::string_view what);

// Runs the loop. Returns only on a failed write to standard output, or after `max_cycles`.
std::expected<void, WriteError> run_watch_loop(const WatchLoop& loop);

}  // namespace quarn
