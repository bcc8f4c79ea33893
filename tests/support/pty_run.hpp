// Runs the quarn binary with a pseudo-terminal as its standard streams (output
// post-processing off, so the bytes are exactly what the program wrote) and gives back
// everything it wrote and its exit code. For exact checks of colour and terminal output.
#pragma once

#include <string>
#include <vector>

namespace quarn::testing {

struct PtyResult {
    int exit_code = -1;  // or 128 + the signal that ended it
    std::string output;  // standard output and standard error, interleaved as written
};

// `env` is the whole environment of the program ("NAME=value" entries).
PtyResult run_quarn_in_pty(const std::vector<std::string>& args, const std::vector<std::string>& env);

}  // namespace quarn::testing
