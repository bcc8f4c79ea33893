// Confirmation of destructive commands: a yes/no question on standard error when standard
// input is a terminal; without one the yes option is required, else the run is refused with the
// confirmation_required JSON error object (exit code 2). The streams and the terminal test are
// injectable so every path runs in-process in tests.
#pragma once

#include <expected>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "base/exit_request.hpp"

namespace quarn {

struct IoError {
    std::string message;
};

// Where a confirmation is asked: standard input and standard error by default.
struct ConfirmIo {
    bool stdin_is_terminal;
    std::istream* in;
    std::ostream* out;
};
ConfirmIo standard_confirm_io();

// Returns at once with the yes flag or a terminal on standard input; otherwise prints the
// "Destructive action '{action}' requires confirmation." object with its hint and asks for exit 2.
std::expected<void, ExitRequest> require_confirmation(bool yes, std::string_view action,
                                                      const ConfirmIo& io = standard_confirm_io());

// Writes the detail line (when given) and "{question} (y/N): ", reads one line, writes a line
// feed; true exactly for "y" or "yes" after trimming and lower-casing. A failed write, flush
// or read is the error.
std::expected<bool, IoError> prompt_confirmation(std::istream& in, std::ostream& out,
                                                 std::string_view question,
                                                 std::optional<std::string_view> detail = std::nullopt);

// require_confirmation, then (without the yes flag) the question; a declined answer or a failed
// read prints the "Aborted: confirmation declined." object and asks for exit 2.
std::expected<void, ExitRequest> confirm_or_abort(bool yes, std::string_view action,
                                                  std::string_view question,
                                                  const ConfirmIo& io = standard_confirm_io());

// Prints the "Aborted: confirmation declined." object; the caller exits with the code given.
ExitRequest confirmation_declined();

// Writes the question unchanged to standard error, reads one line from `in`; true for "y" or
// "yes" (trimmed, any case). Failures count as no.
bool ask_yes_no(std::istream& in, std::string_view question);

}  // namespace quarn
