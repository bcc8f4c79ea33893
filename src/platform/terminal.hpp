// Terminal detection of the standard streams and process-wide signal set-up.
#pragma once

namespace quarn::platform {

bool stdin_is_terminal();
bool stdout_is_terminal();

// A closed pipe must surface as a failed write, not kill the process.
void ignore_sigpipe();

}  // namespace quarn::platform
