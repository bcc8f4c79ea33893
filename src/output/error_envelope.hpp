// The JSON error object: {"error":{"hint":…,"kind":…,"message":…}} as one compact line on
// standard error, written the same way in every output mode and whatever quiet says.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/error_kind.hpp"

namespace quarn {

// The compact text of the object, without the line feed. `hint` appears only when given
// (an empty hint still gives the member).
std::string error_envelope_text(std::string_view kind, std::string_view message,
                                std::optional<std::string_view> hint);

// Writes the object and a line feed to standard error in one write. Does not end the process.
void print_error_envelope(std::string_view kind, std::string_view message,
                          std::optional<std::string_view> hint);
void print_error_envelope(ErrorKind kind, std::string_view message,
                          std::optional<std::string_view> hint = std::nullopt);

}  // namespace quarn
