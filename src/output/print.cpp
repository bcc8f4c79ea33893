/*
 * Builds the paged-list JSON envelope, writes data lines and notices, and writes watch-mode screen
 * sequences only to a terminal; every standard-output write goes through write_stdout and returns
 * its failure.
 */
#include "output/print.hpp"

#include <nlohmann/json.hpp>

#include "output/json_writer.hpp"

namespace quarn {

nlohmann::json list_envelope(nlohmann::json items, std::uint64_t limit, std::uint64_t offset,
                             std::uint64_t total) {
    return nlohmann::json{
        {"items", std::move(items)}, {"limit", limit}, {"offset", offset}, {"total", total}};
}

const JsonKeys& list_envelope_keys() {
    // Built once; its order gives the indices 0 to 3 that write_list_envelope passes to
    // JsonObject.
    static const JsonKeys keys{"items", "limit", "offset", "total"};
    return keys;
}

WriteResult print_data(const OutputContext&, std::string_view text) { return print_data(text); }

WriteResult print_data(std::string_view text) {
    // Text and line feed are joined first so they reach write_stdout as one write and one flush.
    std::string line;
    line.reserve(text.size() + 1);
    line += text;
    line += '\n';
    return write_stdout(line);
}

void print_status(const OutputContext& context, std::string_view text) {
    if (context.quiet) return;
    std::string line(text);
    line += '\n';
    (void)write_stderr(line);  // a lost notice does not fail the command
}

namespace {
WriteResult write_if_terminal(std::string_view sequence) {
    // Writing nothing counts as success.
    if (!stdout_is_terminal()) return {};
    return write_stdout(sequence);
}
}  // namespace

WriteResult watch_enter_screen() { return write_if_terminal("\x1b[?1049h"); }
WriteResult watch_clear_screen() { return write_if_terminal("\x1b[1;1H\x1b[2J"); }
WriteResult watch_leave_screen() { return write_if_terminal("\x1b[?1049l"); }

}  // namespace quarn
