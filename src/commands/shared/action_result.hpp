// The result of an action command: its JSON object written straight to standard output in
// JSON mode, its one-line message on standard error otherwise.
#pragma once

#include <string_view>
#include <utility>

#include "output/json_writer.hpp"
#include "output/output_context.hpp"
#include "output/print.hpp"
#include "output/streams.hpp"

namespace quarn::commands {

// JSON mode: the object `write(writer)` writes, pretty, on standard output, quiet or not (the
// message is not printed). Text mode: the message on standard error unless quiet.
template <class Write>
[[nodiscard]] WriteResult emit_action_result(const OutputContext& context, Write&& write,
                                             std::string_view message) {
    if (is_json_mode(context)) return print_json_document(std::forward<Write>(write));
    print_status(context, message);
    return {};
}

// {action, mac, status: "ok"}: the result of an action on one device or station.
void write_mac_action(JsonWriter& json, std::string_view action, std::string_view mac);

}  // namespace quarn::commands
