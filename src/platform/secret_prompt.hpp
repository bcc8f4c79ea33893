// Reads one line from a terminal on standard input with echo turned off. The terminal's
// mode is restored on every way out, also when a terminating signal arrives meanwhile
// (the signal is then raised again with its previous disposition).
#pragma once

#include <expected>
#include <istream>
#include <string>

namespace quarn::platform {

// Turns echo off on the terminal at file descriptor 0, reads one line from `in` (which must
// read that terminal) and returns it without its line end. The line end the user types is
// still echoed, so the cursor moves on. End of input and read failures are errors.
std::expected<std::string, std::string> read_secret_line(std::istream& in);

}  // namespace quarn::platform
