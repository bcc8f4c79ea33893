#include "output/print.hpp"

#include "output/json_writer.hpp"

namespace quarn {

nlohmann::json ActionResult::to_json() const {
    nlohmann::json value = fields.is_object() ? fields : nlohmann::json::object();
    value["action"] = action;
    value["status"] = status;
    return value;
}

nlohmann::json list_envelope(nlohmann::json items, std::uint64_t limit, std::uint64_t offset, std::uint64_t total) {
    return nlohmann::json{{"items", std::move(items)}, {"limit", limit}, {"offset", offset}, {"total", total}};
}

WriteResult print_data(const OutputContext&, std::string_view text) { return print_data(text); }

WriteResult print_data(std::string_view text) {
    std::string line;
    line.reserve(text.size() + 1);
    line += text;
    line += '\n';
    return write_stdout(line);
}

WriteResult print_json(const nlohmann::json& value) { return print_data(to_pretty_json(value)); }

void print_status(const OutputContext& context, std::string_view text) {
    if (context.quiet) return;
    std::string line(text);
    line += '\n';
    (void)write_stderr(line);  // a lost notice does not fail the command
}

WriteResult emit_result(const OutputContext& context, const nlohmann::json& value, std::string_view message) {
    if (is_json_mode(context)) return print_json(value);
    print_status(context, message);
    return {};
}

WriteResult emit_result(const OutputContext& context, const ActionResult& result, std::string_view message) {
    return emit_result(context, result.to_json(), message);
}

namespace {
WriteResult write_if_terminal(std::string_view sequence) {
    if (!stdout_is_terminal()) return {};
    return write_stdout(sequence);
}
}  // namespace

WriteResult watch_enter_screen() { return write_if_terminal("\x1b[?1049h"); }
WriteResult watch_clear_screen() { return write_if_terminal("\x1b[1;1H\x1b[2J"); }
WriteResult watch_leave_screen() { return write_if_terminal("\x1b[?1049l"); }

}  // namespace quarn
