// Gives the terminal back when the process is ended by a signal or std::terminate while a
// full-screen view is open: async-signal-safe steps only (terminal modes, then the bytes that
// leave the full screen), then the signal's earlier handling runs.
#pragma once

#include <termios.h>
#include <string_view>

namespace quarn::tui {

// From now on a signal or terminate restores `saved` on standard input and writes `leave`
// (at most 255 bytes) to standard output. SIGINT, SIGTERM, SIGHUP and SIGQUIT, and the fatal
// SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT (on an alternate stack), are caught; a signal
// that was ignored stays ignored.
void arm_emergency_restore(const termios& saved, std::string_view leave);

// Puts the earlier signal handlers back; terminate's hook stays but does nothing.
void disarm_emergency_restore();

}  // namespace quarn::tui
