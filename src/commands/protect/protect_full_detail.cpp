/*
 * Builds the text detail view of a camera fetched through the direct Protect API. The view has a
 * bold title and main rows indented two spaces, then optional WiFi and Channels sections. Each
 * section starts with a blank line and a bold heading, and its rows are indented four spaces.
 * Every controller value goes through sanitize_text inside the row lambda, and number_or_dash and
 * flag_word print "-" for absent values. channel_line formats one stream per line and is declared
 * in the header on its own.
 */
#include "commands/protect/protect_full_detail.hpp"

#include "api/types/display.hpp"
#include "api/types/mac.hpp"
#include "commands/protect/protect_detail.hpp"
#include "commands/shared/cell_text.hpp"
#include "commands/shared/detail_view.hpp"
#include "output/style.hpp"
#include "output/table.hpp"
#include "output/text.hpp"

namespace quarn::commands {

namespace {

template <class T>
std::string number_or_dash(const std::optional<T>& value, std::string_view unit = "") {
    // The unit is appended without a space and only to a present value. Example: an fps of 30
    // gives "30fps"; an absent one gives "-".
    return value ? std::to_string(*value) + std::string(unit) : std::string("-");
}

std::string section_heading(std::string_view title, bool colour) {
    return "  " + (colour ? styled_bold(title) : std::string(title));
}

}  // namespace

std::string channel_line(const api::CameraChannel& channel) {
    // Both width and height must be present; if either is missing the resolution is "-". Example:
    // 1920 and 1080 give "1920x1080".
    const std::string resolution = channel.width && channel.height ? std::to_string(*channel.width) + "x" +
                                                                         std::to_string(*channel.height)
                                                                   : std::string("-");
    std::optional<std::uint64_t> kbps;
    // Bit rate is shown in kbps. Example: 4000000 becomes 4000, printed as "4000kbps".
    if (channel.bitrate) kbps = *channel.bitrate / 1000;
    // The name is sanitized before padding to 8 columns, so the padding counts the text actually
    // shown. Example line: "High     1920x1080 @ 30fps 4000kbps (RTSP on)".
    std::string line = pad_right(sanitize_text(cell_text(channel.name)), 8);
    line +=
        " " + resolution + " @ " + number_or_dash(channel.fps, "fps") + " " + number_or_dash(kbps, "kbps");
    line += " (" + flag_word(channel.is_rtsp_enabled, "RTSP on", "RTSP off") + ")";
    return line;
}

std::string camera_full_detail_text(const api::ProtectCameraFull& camera, bool colour) {
    // Values come from the controller: made safe for the terminal before they are shown.
    const auto row = [colour](std::string_view indent, std::string_view label, std::string_view value) {
        return detail_line(colour, indent, label, sanitize_text(value));
    };
    const auto main_row = [&row](std::string_view label, std::string_view value) {
        return row("  ", label, value);
    };

    TextLines lines;
    lines.add(camera_title(camera.name, colour));
    lines.add(main_row("ID:        ", camera.id));
    lines.add(main_row("MAC:       ", camera.mac ? format_mac(*camera.mac) : "-"));
    lines.add(main_row("IP:        ", cell_text(camera.host)));
    lines.add(main_row("State:     ", cell_text(camera.state)));
    // The market name is preferred, and the raw type is shown only when it is absent.
    lines.add(main_row("Type:      ", cell_text(camera.market_name ? camera.market_name : camera.type)));
    lines.add(main_row("Firmware:  ", cell_text(camera.firmware_version)));
    // Uptime is left out when absent instead of showing "-".
    if (camera.uptime) lines.add(main_row("Uptime:    ", format_uptime(*camera.uptime)));
    lines.add(main_row("Codec:     ", cell_text(camera.video_codec)));
    lines.add(main_row("Resolution:", cell_text(camera.current_resolution)));
    lines.add(main_row("HDR:       ", cell_text(camera.hdr_type)));
    lines.add(main_row("Recording: ", flag_word(camera.is_recording, "yes", "no")));
    lines.add(main_row("Dark:      ", flag_word(camera.is_dark, "yes", "no")));
    // The Storage line appears when at least one daily figure exists, and the missing half prints
    // "-".
    if (camera.hq_bytes_per_day || camera.lq_bytes_per_day) {
        const auto bytes = [](const std::optional<std::uint64_t>& value) {
            return value ? format_bytes(*value) : std::string("-");
        };
        lines.add(main_row("Storage:   ", bytes(camera.hq_bytes_per_day) + " HQ / " +
                                              bytes(camera.lq_bytes_per_day) + " LQ per day"));
    }

    if (const auto& wifi = camera.wifi_connection_state) {
        // The empty line separates the WiFi section from the main rows.
        lines.add("");
        lines.add(section_heading("WiFi", colour));
        lines.add(row("    ", "SSID:      ", cell_text(wifi->ssid)));
        lines.add(row("    ", "AP:        ", cell_text(wifi->ap_name)));
        // Quality and strength rows appear only when present, with "%" and " dBm" appended to the
        // number.
        if (wifi->signal_quality)
            lines.add(row("    ", "Quality:   ", std::to_string(*wifi->signal_quality) + "%"));
        if (wifi->signal_strength) {
            lines.add(row("    ", "Signal:    ", std::to_string(*wifi->signal_strength) + " dBm"));
        }
        lines.add(row("    ", "Status:    ", cell_text(wifi->connectivity)));
    }

    if (!camera.channels.empty()) {
        lines.add("");
        lines.add(section_heading("Channels", colour));
        // The four-space indent is added here, since channel_line returns its line without one.
        for (const auto& channel : camera.channels) lines.add("    " + channel_line(channel));
    }
    return lines.text();
}

}  // namespace quarn::commands
