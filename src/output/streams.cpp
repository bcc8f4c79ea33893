/*
 * Sends each write to an installed test hook when one is set, else to the stdio stream, flushing
 * every time so a failure shows at the call that lost data. Failures come back as WriteError, with
 * the OS error text when errno names one. The hooks are one process-wide object that
 * ScopedOutputHooks swaps in and later restores.
 */
#include "output/streams.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <unistd.h>

#include "output/output_hooks.hpp"
#include "platform/terminal.hpp"

namespace quarn {

namespace {

OutputHooks& hooks() {
    static OutputHooks current;
    return current;
}

std::string os_error_text(int error) {
    return std::string(std::strerror(error)) + " (os error " + std::to_string(error) + ")";
}

// Texts of at least this size go to the descriptor in one write, not through the stream's small
// buffer in pieces (a list's output chunks are 64 KiB).
constexpr std::size_t direct_write_size = 4096;

// Loops because write may take only part of the text; EINTR is retried, and a zero-byte write
// counts as failure so the loop cannot spin.
bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

WriteResult write_file(std::FILE* file, std::string_view text, const char* name) {
    // Cleared so that a stale errno is not reported for a failure that set none.
    errno = 0;
    bool ok = false;
    if (text.size() >= direct_write_size) {
        // Flushed first so bytes still in the stream's buffer go out before the direct write.
        ok = std::fflush(file) == 0 && write_all(::fileno(file), text);
    } else {
        const std::size_t written = text.empty() ? 0 : std::fwrite(text.data(), 1, text.size(), file);
        ok = written == text.size() && std::fflush(file) == 0 && !std::ferror(file);
    }
    if (ok) return {};
    int error = errno;
    // Clears the stream's sticky error flag so the next write is judged on its own.
    std::clearerr(file);
    std::string message = std::string("failed to write to ") + name;
    if (error != 0) message += ": " + os_error_text(error);
    return std::unexpected(WriteError{std::move(message)});
}

}  // namespace

WriteResult write_stdout(std::string_view text) {
    if (hooks().out) {
        if (hooks().out(text)) return {};
        return std::unexpected(WriteError{"failed to write to standard output"});
    }
    return write_file(stdout, text, "standard output");
}

WriteResult write_stderr(std::string_view text) {
    if (hooks().err) {
        if (hooks().err(text)) return {};
        return std::unexpected(WriteError{"failed to write to standard error"});
    }
    return write_file(stderr, text, "standard error");
}

bool stdout_is_terminal() {
    if (hooks().stdout_terminal) return *hooks().stdout_terminal;
    return platform::stdout_is_terminal();
}

ScopedOutputHooks::ScopedOutputHooks(OutputHooks installed)
    : previous_(std::exchange(hooks(), std::move(installed))) {}

ScopedOutputHooks::~ScopedOutputHooks() { hooks() = std::move(previous_); }

}  // namespace quarn
