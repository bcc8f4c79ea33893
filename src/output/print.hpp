// The printing calls of the commands: data to standard output (never suppressed), notices to
// standard error (left out when quiet), JSON documents streamed from a writer, and the screen
// control of watch mode. A failed write to standard output comes back as a
// WriteError, which the main task reports as general_error (exit code 1).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "output/json_writer.hpp"
#include "output/output_context.hpp"
#include "output/streams.hpp"

namespace quarn {

// The JSON shape of the paged lists (clients, devices, ports, events): the page's rows under
// `items`, with `limit`, `offset` and `total`.
nlohmann::json list_envelope(nlohmann::json items, std::uint64_t limit, std::uint64_t offset,
                             std::uint64_t total);

// The keys of list_envelope: items, limit, offset, total.
const JsonKeys& list_envelope_keys();

// list_envelope written in place: `write_items(writer)` writes the array of the page's rows.
template <class WriteItems>
void write_list_envelope(JsonWriter& json, std::uint64_t limit, std::uint64_t offset, std::uint64_t total,
                         WriteItems&& write_items) {
    JsonObject envelope(json, list_envelope_keys());
    if (JsonWriter* items = envelope.member(0)) write_items(*items);
    envelope.field(1, limit);
    envelope.field(2, offset);
    envelope.field(3, total);
}

// Standard output's JSON writes go out in chunks of this size as the document is written.
inline constexpr std::size_t json_chunk_size = 64 * 1024;

// The document `write(writer)` writes, pretty, and a line feed on standard output, handed over
// in chunks as it grows (no whole-document string). A failed write comes back as a WriteError.
template <class Write>
[[nodiscard]] WriteResult print_json_document(Write&& write) {
    JsonWriter writer(JsonWriter::Form::Pretty, &write_stdout, json_chunk_size);
    write(writer);
    return writer.finish();
}

// Text and a line feed on standard output, in every mode, quiet or not.
[[nodiscard]] WriteResult print_data(const OutputContext& context, std::string_view text);
[[nodiscard]] WriteResult print_data(std::string_view text);

// Text and a line feed on standard error, nothing when quiet.
void print_status(const OutputContext& context, std::string_view text);

// Watch mode's screen control on standard output, written only when standard output is a
// terminal (piped output is the plain sequence of refreshes): enter the alternate screen,
// home the cursor and clear before each refresh, leave the alternate screen.
[[nodiscard]] WriteResult watch_enter_screen();
[[nodiscard]] WriteResult watch_clear_screen();
[[nodiscard]] WriteResult watch_leave_screen();

}  // namespace quarn
