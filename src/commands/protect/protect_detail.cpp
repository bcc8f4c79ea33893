/*
 * Builds the plain-text detail view of an integration-API camera. The view is a title line, then
 * labelled rows, each formatted by detail_line with the caller's colour choice after its value has
 * passed through sanitize_text. camera_title and flag_word are also used by the full view.
 * feature_words turns the four boolean feature flags into one comma-joined list.
 */
#include "commands/protect/protect_detail.hpp"

#include "api/types/mac.hpp"
#include "commands/protect/protect_common.hpp"
#include "commands/shared/cell_text.hpp"
#include "commands/shared/detail_view.hpp"
#include "output/style.hpp"
#include "output/table.hpp"
#include "output/text.hpp"

namespace quarn::commands {

std::string camera_title(const std::optional<std::string>& name, bool colour) {
    // The "Camera" fallback is sanitized like a real name, and bold is applied only to the
    // sanitized result.
    const std::string title = sanitize_text(name ? *name : std::string("Camera"));
    return colour ? styled_bold(title) : title;
}

std::string flag_word(const std::optional<bool>& flag, std::string_view yes, std::string_view no) {
    // An absent flag shows "-", so the output keeps an unknown value apart from a false one.
    if (!flag) return "-";
    return std::string(*flag ? yes : no);
}

// Example: with only HDR and LED set, the result is "HDR, LED". With none set it is "", and
// camera_detail_text then leaves out the Features line. smart_detect_types is not included here;
// it gets its own line.
std::string feature_words(const api::ProtectFeatureFlags& flags) {
    std::vector<std::string> words;
    if (flags.has_hdr) words.emplace_back("HDR");
    if (flags.has_mic) words.emplace_back("Mic");
    if (flags.has_speaker) words.emplace_back("Speaker");
    if (flags.has_led_status) words.emplace_back("LED");
    return join_comma(words);
}

std::string camera_detail_text(const api::ProtectCamera& camera, bool colour) {
    // Values come from the controller: made safe for the terminal before they are shown.
    const auto line = [colour](std::string_view label, std::string_view value) {
        return detail_line(colour, "  ", label, sanitize_text(value));
    };
    TextLines lines;
    lines.add(camera_title(camera.name, colour));
    lines.add(line("ID:        ", camera.id));
    // The text view shows the MAC through format_mac, while the JSON writers keep the controller's
    // form.
    lines.add(line("MAC:       ", camera.mac ? format_mac(*camera.mac) : "-"));
    lines.add(line("State:     ", cell_text(camera.state)));
    lines.add(line("Model:     ", cell_text(camera.model_key)));
    lines.add(line("Video mode:", cell_text(camera.video_mode)));
    lines.add(line("Mic:       ", flag_word(camera.is_mic_enabled, "enabled", "disabled")));
    // When flags are absent or empty, the Features and Detects lines are left out entirely instead
    // of showing "-".
    if (camera.feature_flags) {
        const std::string features = feature_words(*camera.feature_flags);
        if (!features.empty()) lines.add(line("Features:  ", features));
        if (!camera.feature_flags->smart_detect_types.empty()) {
            lines.add(line("Detects:   ", join_comma(camera.feature_flags->smart_detect_types)));
        }
    }
    return lines.text();
}

}  // namespace quarn::commands
