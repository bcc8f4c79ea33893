/*
 * Gets a person's consent before a destructive action. require_confirmation lets the run go on
 * when --yes is given or standard input is a terminal; otherwise it writes the JSON error object
 * and asks for the ConfirmationRequired exit code. prompt_confirmation writes the optional detail
 * and the question, reads one line and accepts only "y" or "yes". confirm_or_abort chains the two,
 * skipping the prompt under --yes, and turns every other answer into a decline.
 */
#include "output/confirm.hpp"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "base/error_kind.hpp"
#include "base/try.hpp"
#include "output/error_envelope.hpp"
#include "output/streams.hpp"
#include "platform/terminal.hpp"
#include "platform/unicode.hpp"

namespace quarn {

namespace {

// errno is appended only when nonzero, so callers clear it before the stream call to avoid
// reporting a stale value.
IoError stream_error(std::string_view what) {
    std::string message(what);
    if (errno != 0)
        message += std::string(": ") + std::strerror(errno) + " (os error " + std::to_string(errno) + ")";
    return IoError{std::move(message)};
}

std::expected<void, IoError> write_flushed(std::ostream& out, std::string_view text) {
    errno = 0;
    out << text;
    out.flush();
    if (!out) return std::unexpected(stream_error("failed to write the question"));
    return {};
}

// Everything up to and including the next line feed, or up to the end of input.
std::expected<std::string, IoError> read_answer(std::istream& in) {
    errno = 0;
    std::string line;
    std::getline(in, line);
    // Only bad() is a failure: end of input gives an empty line, which is_yes reads as no.
    if (in.bad()) return std::unexpected(stream_error("failed to read the answer"));
    return line;
}

bool is_yes(std::string_view answer) {
    // Trimmed and lower-cased first, so " Yes " counts as yes while "ye" and "" do not.
    std::string word = platform::to_lower(platform::trim_white_space(answer));
    return word == "y" || word == "yes";
}

}  // namespace

ConfirmIo standard_confirm_io() { return ConfirmIo{platform::stdin_is_terminal(), &std::cin, &std::cerr}; }

std::expected<void, ExitRequest> require_confirmation(bool yes, std::string_view action,
                                                      const ConfirmIo& io) {
    // Without --yes, input that is not a terminal fails here, before any question is written, so
    // piped input cannot answer.
    if (yes || io.stdin_is_terminal) return {};
    print_error_envelope(ErrorKind::ConfirmationRequired,
                         "Destructive action '" + std::string(action) + "' requires confirmation.",
                         "Re-run with --yes to confirm.");
    return std::unexpected(ExitRequest{exit_code(ErrorKind::ConfirmationRequired)});
}

std::expected<bool, IoError> prompt_confirmation(std::istream& in, std::ostream& out,
                                                 std::string_view question,
                                                 std::optional<std::string_view> detail) {
    if (detail) QUARN_TRY_VOID(write_flushed(out, std::string(*detail) + "\n"));
    QUARN_TRY_VOID(write_flushed(out, std::string(question) + " (y/N): "));
    QUARN_TRY(const auto answer, read_answer(in));
    QUARN_TRY_VOID(write_flushed(out, "\n"));
    return is_yes(answer);
}

ExitRequest confirmation_declined() {
    print_error_envelope(ErrorKind::ConfirmationRequired, "Aborted: confirmation declined.");
    return ExitRequest{exit_code(ErrorKind::ConfirmationRequired)};
}

std::expected<void, ExitRequest> confirm_or_abort(bool yes, std::string_view action,
                                                  std::string_view question, const ConfirmIo& io) {
    QUARN_TRY_VOID(require_confirmation(yes, action, io));
    if (yes) return {};
    // A failed read or write counts as declining and is not reported by itself.
    auto confirmed = prompt_confirmation(*io.in, *io.out, question);
    if (confirmed && *confirmed) return {};
    return std::unexpected(confirmation_declined());
}

bool ask_yes_no(std::istream& in, std::string_view question) {
    (void)write_stderr(question);
    auto answer = read_answer(in);
    return answer && is_yes(*answer);
}

}  // namespace quarn
