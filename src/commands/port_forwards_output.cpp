/*
 * Builds what the port-forwards commands print, using nlohmann::json objects filled key by key. It
 * produces one object per rule and an array of them, the rules table, the detail text, and the
 * lookup of one rule by id or name. Optional texts become null in JSON through or_null and "-" in
 * text through or_dash. Only the detail title passes through sanitize_text.
 */
#include "commands/port_forwards_output.hpp"

#include "commands/ascii_case.hpp"
#include "commands/cell_text.hpp"
#include "commands/detail_view.hpp"
#include "commands/json_values.hpp"
#include "output/style.hpp"
#include "output/table.hpp"
#include "output/text.hpp"

namespace quarn::commands {

namespace {

// The labels are padded to 18 columns; the longest, "Destination port", is 16 characters.
constexpr std::size_t label_width = 18;

std::string value_line(std::string_view label, std::string_view value) {
    return plain_detail_line(label, label_width, value);
}

// Gives "address:port" when both are set, the address alone when there is no port, and "-" when
// there is no address, even if a port is set.
std::string destination_cell(const api::PortForward& rule) {
    if (!rule.fwd) return "-";
    if (!rule.fwd_port) return *rule.fwd;
    return *rule.fwd + ":" + *rule.fwd_port;
}

}  // namespace

// nlohmann sorts object keys, so the row prints in alphabetical key order. The ports stay as
// texts.
nlohmann::json port_forward_row(const api::PortForward& rule) {
    nlohmann::json row = nlohmann::json::object();
    row["destination"] = or_null(rule.fwd);
    row["destination_port"] = or_null(rule.fwd_port);
    row["enabled"] = rule.enabled;
    row["external_port"] = or_null(rule.dst_port);
    row["id"] = rule.id;
    row["interface"] = or_null(rule.pfwd_interface);
    row["logging"] = rule.log;
    row["name"] = or_null(rule.name);
    row["protocol"] = or_null(rule.proto);
    row["source"] = or_null(rule.src);
    row["source_port"] = or_null(rule.src_port);
    return row;
}

// Each rule is added in input order; an empty span gives [].
nlohmann::json port_forward_rows(std::span<const api::PortForward> rules) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& rule : rules) rows.push_back(port_forward_row(rule));
    return rows;
}

// The first rule matching by exact id or case-insensitive name wins. The rule is moved out of the
// by-value list, and no match gives std::nullopt.
std::optional<api::PortForward> find_port_forward(std::vector<api::PortForward> rules, std::string_view identifier) {
    for (auto& rule : rules) {
        if (rule.id == identifier || (rule.name && equals_ascii_nocase(*rule.name, identifier))) return std::move(rule);
    }
    return std::nullopt;
}

// The header follows colour, but the rows pass false and the 86-dash rule is plain.
std::string port_forwards_table_text(std::span<const api::PortForward> rules, bool colour) {
    TextLines lines;
    lines.add(format_header({{"Name", 28}, {"Enabled", 8}, {"Protocol", 10}, {"Interface", 14}, {"Destination", 0}},
                            colour));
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

// The output holds the title plus ten labelled lines. A missing name makes the title "-".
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
