/*
 * Formats the controller's health subsystems and system information for both output modes. The
 * JSON writers fill JsonObject fields by index into a static key table. The `*_json`/`*_rows`
 * variants render that same writer to text and read it back as a value, so the two forms cannot
 * drift apart. The text forms build lines with TextLines and colour only when asked. Values from
 * the controller are sanitized before they reach the terminal.
 */
#include "commands/system/system_output.hpp"

#include <vector>

#include <nlohmann/json.hpp>

#include "api/types/display.hpp"
#include "commands/shared/detail_view.hpp"
#include "output/style.hpp"
#include "output/table.hpp"
#include "output/text.hpp"

namespace quarn::commands {

namespace {

// A missing count is left out, not shown as zero. For example, num_ap = 3 adds "3 APs".
void add_count(std::vector<std::string>& parts, const std::optional<std::uint32_t>& count,
               std::string_view word) {
    if (count) parts.push_back(std::to_string(*count) + " " + std::string(word));
}

// The label already ends with its separator, as in "IP: ", so nothing is added between label and
// text.
void add_text(std::vector<std::string>& parts, std::string_view label,
              const std::optional<std::string>& text) {
    if (text) parts.push_back(std::string(label) + *text);
}

}  // namespace

const JsonKeys& health_row_keys() {
    // The keys are in alphabetical order. Each field index below must match its key's position
    // here.
    static const JsonKeys keys{"isp_name", "num_ap",    "num_sta", "num_switches",
                               "status",   "subsystem", "wan_ip"};
    return keys;
}

void write_health_rows(JsonWriter& json, std::span<const api::HealthSubsystem> subsystems) {
    json.begin_array();
    for (const auto& subsystem : subsystems) {
        JsonObject row(json, health_row_keys());
        row.field(0, subsystem.isp_name);
        row.field(1, subsystem.num_ap);
        row.field(2, subsystem.num_sta);
        // The record's num_sw is written under the key "num_switches" (index 3).
        row.field(3, subsystem.num_sw);
        row.field(4, subsystem.status);
        row.field(5, subsystem.subsystem);
        row.field(6, subsystem.wan_ip);
    }
    json.end_array();
}

nlohmann::json health_rows(std::span<const api::HealthSubsystem> subsystems) {
    // The value is the writer's own text read back, so it holds exactly what print_json_document
    // would emit.
    return json_value_of(pretty_json_text([&](JsonWriter& json) { write_health_rows(json, subsystems); }));
}

std::string health_details(const api::HealthSubsystem& subsystem) {
    std::vector<std::string> parts;
    // Only the subsystem names wlan, wan and lan get details; any other name gives an empty
    // column.
    if (subsystem.subsystem == "wlan") {
        add_count(parts, subsystem.num_ap, "APs");
        add_count(parts, subsystem.num_sta, "clients");
    } else if (subsystem.subsystem == "wan") {
        add_text(parts, "IP: ", subsystem.wan_ip);
        add_text(parts, "ISP: ", subsystem.isp_name);
    } else if (subsystem.subsystem == "lan") {
        add_count(parts, subsystem.num_sw, "switches");
        add_count(parts, subsystem.num_sta, "clients");
    }
    std::string details;
    // The parts present are joined by ", ". For example, wlan with num_ap 3 and num_sta 12 gives
    // "3 APs, 12 clients", and wan with only an ISP gives "ISP: …".
    for (const auto& part : parts) {
        if (!details.empty()) details += ", ";
        details += part;
    }
    return details;
}

std::string health_table_text(std::span<const api::HealthSubsystem> subsystems, bool colour) {
    TextLines lines;
    // The header columns are 14 and 10 wide. The cells below use 13 plus the " " separator, so
    // they line up under the header.
    lines.add(format_header({{"Subsystem", 14}, {"Status", 10}, {"Details", 0}}, colour));
    lines.add(format_rule(60, colour));
    for (const auto& subsystem : subsystems) {
        // Only the exact text "ok" is green. An absent status prints "-" and, like any other text,
        // is red.
        const bool ok = subsystem.status == "ok";
        lines.add(format_cells({{subsystem.subsystem, 13},
                                {subsystem.status.value_or("-"), 10, ok ? Style::Green : Style::Red},
                                {health_details(subsystem), 0}},
                               colour, " "));
    }
    return lines.text();
}

const JsonKeys& system_info_keys() {
    // The keys are alphabetical, so the update state sits at index 2, between timezone and uptime.
    static const JsonKeys keys{"hostname", "timezone", "update_available", "uptime", "version"};
    return keys;
}

void write_system_info(JsonWriter& json, const api::SysInfo& info, UpdateState update) {
    JsonObject object(json, system_info_keys());
    object.field(0, info.hostname);
    object.field(1, info.timezone);
    object.field(2, update);
    object.field(3, info.uptime);
    object.field(4, info.version);
}

nlohmann::json system_info_json(const api::SysInfo& info, UpdateState update) {
    return json_value_of(pretty_json_text([&](JsonWriter& json) { write_system_info(json, info, update); }));
}

std::string system_info_text(const api::SysInfo& info, UpdateState update, bool colour) {
    TextLines lines;
    // The host name is sanitized before styling, so the bold escape codes are the only control
    // sequences in the line.
    if (info.hostname) {
        const std::string name = sanitize_text(*info.hostname);
        lines.add(colour ? styled_bold(name) : name);
    }
    // The labels are padded to nine characters ("Version: ", "Timezone:", "Uptime:  "), so the
    // values start in one column.
    if (info.version) lines.add(detail_line(colour, "  ", "Version: ", sanitize_text(*info.version)));
    if (info.timezone) lines.add(detail_line(colour, "  ", "Timezone:", sanitize_text(*info.timezone)));
    if (info.uptime) lines.add(detail_line(colour, "  ", "Uptime:  ", format_uptime(*info.uptime)));
    // Three cases: true shows "Available", unreported shows "Unknown …", and false adds no Update
    // row at all.
    if (update == true) {
        lines.add(detail_line(colour, "  ", "Update:  ", colour ? styled_yellow("Available") : "Available"));
    } else if (!update) {
        lines.add(detail_line(colour, "  ", "Update:  ", "Unknown (host system did not report)"));
    }
    return lines.text();
}

}  // namespace quarn::commands
