// The two streams the output layer writes to (standard output and standard error) and the
// terminal test of standard output; output_hooks.hpp lets tests capture both in-process.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace quarn {

// A write that did not reach its stream, e.g. standard output closed by the reader of a pipe.
// The main task reports it as general_error (exit code 1).
struct WriteError {
    std::string message;
};

using WriteResult = std::expected<void, WriteError>;

// Writes the whole text and flushes, so a closed pipe is noticed at the write that lost data.
[[nodiscard]] WriteResult write_stdout(std::string_view text);
// Standard error is unbuffered; a failure there has nowhere left to be reported, but is returned.
WriteResult write_stderr(std::string_view text);

// Whether standard output is a terminal; asked anew at each call. Decides colour everywhere.
bool stdout_is_terminal();

}  // namespace quarn
