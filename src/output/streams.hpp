// The two streams the output layer writes to (standard output and standard error) and the
// terminal test of standard output, with a seam that lets tests capture both in-process.
#pragma once

#include <expected>
#include <functional>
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

// Replacement streams and terminal answer, installed for the lifetime of a ScopedOutputHooks.
// A sink returns false when its write failed.
struct OutputHooks {
    std::function<bool(std::string_view)> out;
    std::function<bool(std::string_view)> err;
    std::optional<bool> stdout_terminal;
};

// Installs hooks until destroyed (then the previous ones come back). For tests; not thread-safe.
class ScopedOutputHooks {
public:
    explicit ScopedOutputHooks(OutputHooks hooks);
    ~ScopedOutputHooks();
    ScopedOutputHooks(const ScopedOutputHooks&) = delete;
    ScopedOutputHooks& operator=(const ScopedOutputHooks&) = delete;

private:
    OutputHooks previous_;
};

}  // namespace quarn
