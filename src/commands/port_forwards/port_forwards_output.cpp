/*
 * Produces what the port-forwards commands print. Each rule becomes a JSON object written through
 * a JsonWriter by key index, and the value forms are that same text parsed back. It also builds
 * the rules table, the detail text, and the lookup by id or name. The field indices in
 * write_port_forward must line up with the positions in port_forward_keys, so changing the key
 * list means renumbering the fields.
 */
#include "commands/port_forwards/port_forwards_output.hpp"

#include <nlohmann/json.hpp>
#include "commands/shared/ascii_case.hpp"
#include "commands/shared/cell_text.hpp"
#include "commands/shared/detail_view.hpp"

#include "output/style.hpp"
#include "output/table.hpp"
#include "output/text.hpp"

namespace quarn::commands {

namespace {

// "Destination port", the longest detail label at 16 characters, fits this width.
constexpr std::size_t label_width = 18;

std::string value_line(std::string_view label, std::string_view value) {
    return plain_detail_line(label, label_width, value);
}

std::string destination_cell(const api::PortForward& rule) {
    if (!rule.fwd) return "-";
    if (!rule.fwd_port) return *rule.fwd;
    return *rule.fwd + ":" + *rule.fwd_port;
}

}  // namespace

// The key list is built once, on first use. It is in alphabetical order and is indexed 0 to 10 by
// write_port_forward.
const JsonKeys& port_forward_keys() {
    static const JsonKeys keys{"destination", "destination_port", "enabled",    "external_port",
                               "id",          "interface",        "logging",    "name",
                               "protocol",    "source",           "source_port"};
    return keys;
}

// The output names differ from the record's: fwd becomes destination, dst_port becomes
// external_port, pfwd_interface becomes interface, log becomes logging, proto becomes protocol and
// src becomes source.
void write_port_forward(JsonWriter& json, const api::PortForward& rule) {
    JsonObject row(json, port_forward_keys());
    row.field(0, rule.fwd);
    row.field(1, rule.fwd_port);
    row.field(2, rule.enabled);
    row.field(3, rule.dst_port);
    row.field(4, rule.id);
    row.field(5, rule.pfwd_interface);
    row.field(6, rule.log);
    row.field(7, rule.name);
    row.field(8, rule.proto);
    row.field(9, rule.src);
    row.field(10, rule.src_port);
}

// An empty span writes [].
void write_port_forwards(JsonWriter& json, std::span<const api::PortForward> rules) {
    json.begin_array();
    for (const auto& rule : rules) write_port_forward(json, rule);
    json.end_array();
}

// Serialising then parsing makes the value match what JSON mode prints byte for byte.
nlohmann::json port_forward_row(const api::PortForward& rule) {
    return json_value_of(pretty_json_text([&](JsonWriter& json) { write_port_forward(json, rule); }));
}

nlohmann::json port_forward_rows(std::span<const api::PortForward> rules) {
    return json_value_of(pretty_json_text([&](JsonWriter& json) { write_port_forwards(json, rules); }));
}

// The list is taken by value so the first match can be moved out. The id must match exactly, and a
// name is compared only when present. With no match the result is std::nullopt.
std::optional<api::PortForward> find_port_forward(std::vector<api::PortForward> rules,
                                                  std::string_view identifier) {
    for (auto& rule : rules) {
        if (rule.id == identifier || (rule.name && equals_ascii_nocase(*rule.name, identifier)))
            return std::move(rule);
    }
    return std::nullopt;
}

// colour reaches only the header. The dash rule is fixed at 86 characters, and the rows are always
// formatted with colour off.
std::string port_forwards_table_text(std::span<const api::PortForward> rules, bool colour) {
    TextLines lines;
    lines.add(format_header(
        {{"Name", 28}, {"Enabled", 8}, {"Protocol", 10}, {"Interface", 14}, {"Destination", 0}}, colour));
    lines.add(std::string(86, '-'));
    for (const auto& rule : rules) {
        lines.add(format_cells({{cell_text(rule.name), 28},
                                {yes_no(rule.enabled), 8},
                                {cell_text(rule.proto), 10},
                                {cell_text(rule.pfwd_interface), 14},
                                {destination_cell(rule), 0}},
                               false));
    }
    return lines.text();
}

// Only the title is passed through sanitize_text. Optional texts go through or_dash and flags
// through true_false, giving ten value lines after the title.
std::string port_forward_detail_text(const api::PortForward& rule, bool colour) {
    const std::string title = sanitize_text(rule.name.value_or("-"));
    TextLines lines;
    lines.add(colour ? styled_bold(title) : title);
    lines.add(value_line("ID", rule.id));
    lines.add(value_line("Enabled", true_false(rule.enabled)));
    lines.add(value_line("Protocol", or_dash(rule.proto)));
    lines.add(value_line("Interface", or_dash(rule.pfwd_interface)));
    lines.add(value_line("Source", or_dash(rule.src)));
    lines.add(value_line("Source port", or_dash(rule.src_port)));
    lines.add(value_line("External port", or_dash(rule.dst_port)));
    lines.add(value_line("Destination", or_dash(rule.fwd)));
    lines.add(value_line("Destination port", or_dash(rule.fwd_port)));
    lines.add(value_line("Logging", true_false(rule.log)));
    return lines.text();
}

}  // namespace quarn::commands
