// The printing calls of the commands: data to standard output (never suppressed), notices to
// standard error (left out when quiet), action results as JSON or as a one-line message, and
// the screen control of watch mode. A failed write to standard output comes back as a
// WriteError, which the main task reports as general_error (exit code 1).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "output/output_context.hpp"
#include "output/streams.hpp"

namespace quarn {

// The JSON object of an action command: `status` ("ok", or "partial"), `action` (the action's
// word) and the command's own keys (e.g. `mac`). Keys come out sorted.
struct ActionResult {
    std::string action;
    nlohmann::json fields = nlohmann::json::object();
    std::string status = "ok";

    nlohmann::json to_json() const;
};

// The JSON shape of the paged lists (clients, devices, ports, events): the page's rows under
// `items`, with `limit`, `offset` and `total`.
nlohmann::json list_envelope(nlohmann::json items, std::uint64_t limit, std::uint64_t offset, std::uint64_t total);

// Text and a line feed on standard output, in every mode, quiet or not.
[[nodiscard]] WriteResult print_data(const OutputContext& context, std::string_view text);
[[nodiscard]] WriteResult print_data(std::string_view text);

// The value as pretty JSON (two-space indentation) and a line feed on standard output.
[[nodiscard]] WriteResult print_json(const nlohmann::json& value);

// Text and a line feed on standard error, nothing when quiet.
void print_status(const OutputContext& context, std::string_view text);

// JSON mode: the value as pretty JSON on standard output, quiet or not (the message is not
// printed). Text mode: the message on standard error unless quiet (the value is not printed).
[[nodiscard]] WriteResult emit_result(const OutputContext& context, const nlohmann::json& value,
                                      std::string_view message);
[[nodiscard]] WriteResult emit_result(const OutputContext& context, const ActionResult& result,
                                      std::string_view message);

// Watch mode's screen control on standard output, written only when standard output is a
// terminal (piped output is the plain sequence of refreshes): enter the alternate screen,
// home the cursor and clear before each refresh, leave the alternate screen.
[[nodiscard]] WriteResult watch_enter_screen();
[[nodiscard]] WriteResult watch_clear_screen();
[[nodiscard]] WriteResult watch_leave_screen();

}  // namespace quarn
