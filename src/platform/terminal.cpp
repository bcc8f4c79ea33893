/*
 * Wraps isatty, where any answer but 1 (errors included) reads as not a terminal, and ignores
 * SIGPIPE for the whole process.
 */
#include "platform/terminal.hpp"

#include <unistd.h>
#include <csignal>

namespace quarn::platform {

bool stdin_is_terminal() { return ::isatty(STDIN_FILENO) == 1; }
bool stdout_is_terminal() { return ::isatty(STDOUT_FILENO) == 1; }

void ignore_sigpipe() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace quarn::platform
