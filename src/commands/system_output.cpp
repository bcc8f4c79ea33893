/*
 * Turns controller health and system information into output: health_rows and system_info_json
 * build JSON with null for every absent field, while health_table_text and system_info_text build
 * text lines. Each table row takes its Details cell from health_details. That function picks which
 * fields to show by the subsystem's kind and joins them with commas. The two helpers below add a
 * part only when its optional value is present, so missing data is skipped rather than printed as
 * zero.
 */
#include "commands/system_output.hpp"

#include <vector>

#include "api/types/display.hpp"
#include "commands/detail_view.hpp"
#include "commands/json_values.hpp"
#include "output/style.hpp"
#include "output/table.hpp"
#include "output/text.hpp"

namespace quarn::commands {

namespace {

// Adds "count word" only when a count is present; for example, 3 with "APs" gives "3 APs".
void add_count(std::vector<std::string>& parts, const std::optional<std::uint32_t>& count, std::string_view word) {
    if (count) parts.push_back(std::to_string(*count) + " " + std::string(word));
}

// The label carries its own separator, so "IP: " plus the address gives "IP: " followed by the
// text.
void add_text(std::vector<std::string>& parts, std::string_view label, const std::optional<std::string>& text) {
    if (text) parts.push_back(std::string(label) + *text);
}

}  // namespace

nlohmann::json health_rows(std::span<const api::HealthSubsystem> subsystems) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& subsystem : subsystems) {
        nlohmann::json row = nlohmann::json::object();
        row["isp_name"] = or_null(subsystem.isp_name);
        row["num_ap"] = or_null(subsystem.num_ap);
        row["num_sta"] = or_null(subsystem.num_sta);
        // The JSON key is "num_switches" although the field is num_sw.
        row["num_switches"] = or_null(subsystem.num_sw);
        row["status"] = or_null(subsystem.status);
        row["subsystem"] = subsystem.subsystem;
        row["wan_ip"] = or_null(subsystem.wan_ip);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Only "wlan", "wan" and "lan" get details. Any other kind, or a known kind whose values are all
// absent, gives an empty string. For wlan with 2 APs and 5 clients, the result is "2 APs, 5
// clients".
std::string health_details(const api::HealthSubsystem& subsystem) {
    std::vector<std::string> parts;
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
    for (const auto& part : parts) {
        // The ", " separator goes before every part except the first.
        if (!details.empty()) details += ", ";
        details += part;
    }
    return details;
}

std::string health_table_text(std::span<const api::HealthSubsystem> subsystems, bool colour) {
    TextLines lines;
    lines.add(format_header({{"Subsystem", 14}, {"Status", 10}, {"Details", 0}}, colour));
    lines.add(format_rule(60, colour));
    for (const auto& subsystem : subsystems) {
        // Only an exact "ok" is green. Any other text, and an absent status (shown as "-"), is
        // red.
        const bool ok = subsystem.status == "ok";
        lines.add(format_cells({{subsystem.subsystem, 13},
                                {subsystem.status.value_or("-"), 10, ok ? Style::Green : Style::Red},
                                {health_details(subsystem), 0}},
                               colour, " "));
    }
    return lines.text();
}

nlohmann::json system_info_json(const api::SysInfo& info, UpdateState update) {
    nlohmann::json object = nlohmann::json::object();
    object["hostname"] = or_null(info.hostname);
    object["timezone"] = or_null(info.timezone);
    object["update_available"] = or_null(update);
    object["uptime"] = or_null(info.uptime);
    object["version"] = or_null(info.version);
    return object;
}

std::string system_info_text(const api::SysInfo& info, UpdateState update, bool colour) {
    TextLines lines;
    if (info.hostname) {
        // The hostname is sanitized before it is bolded, and it is bolded only when colour is on.
        const std::string name = sanitize_text(*info.hostname);
        lines.add(colour ? styled_bold(name) : name);
    }
    // Each label is nine characters ("Version: ", "Timezone:", "Uptime:  ") so the values line up.
    if (info.version) lines.add(detail_line(colour, "  ", "Version: ", sanitize_text(*info.version)));
    if (info.timezone) lines.add(detail_line(colour, "  ", "Timezone:", sanitize_text(*info.timezone)));
    if (info.uptime) lines.add(detail_line(colour, "  ", "Uptime:  ", format_uptime(*info.uptime)));
    // There are three cases. A state equal to true prints "Available", and in yellow when colour
    // is on. A state for which !update holds prints "Unknown". Any other state prints no Update
    // line.
    if (update == true) {
        lines.add(detail_line(colour, "  ", "Update:  ", colour ? styled_yellow("Available") : "Available"));
    } else if (!update) {
        lines.add(detail_line(colour, "  ", "Update:  ", "Unknown (host system did not report)"));
    }
    return lines.text();
}

}  // namespace quarn::commands
