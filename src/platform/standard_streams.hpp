// The three standard descriptors made safe before anything else opens a file or a socket.
#pragma once

namespace quarn::platform {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that no socket or file
// opened later can take its number and receive what is meant for standard output or error.
// Read-only: a write to a standard output or error that was closed still fails (EBADF).
// False when /dev/null cannot be opened.
bool reopen_closed_standard_streams();

}  // namespace quarn::platform
