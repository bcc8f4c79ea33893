#include "output/error_envelope.hpp"

#include <nlohmann/json.hpp>

#include "output/json_writer.hpp"
#include "output/streams.hpp"

namespace quarn {

std::string error_envelope_text(std::string_view kind, std::string_view message,
                                std::optional<std::string_view> hint) {
    nlohmann::json inner = nlohmann::json::object();
    inner["kind"] = kind;
    inner["message"] = message;
    if (hint) inner["hint"] = *hint;
    nlohmann::json envelope = nlohmann::json::object();
    envelope["error"] = std::move(inner);
    return to_compact_json(envelope);
}

void print_error_envelope(std::string_view kind, std::string_view message,
                          std::optional<std::string_view> hint) {
    // Nothing is left to report a failed write of the error object to; the exit code still tells.
    (void)write_stderr(error_envelope_text(kind, message, hint) + "\n");
}

void print_error_envelope(ErrorKind kind, std::string_view message, std::optional<std::string_view> hint) {
    print_error_envelope(kind_word(kind), message, hint);
}

}  // namespace quarn
