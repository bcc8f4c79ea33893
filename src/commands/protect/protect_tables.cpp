/*
 * Builds the two camera list tables as text: a header, a dash rule and one line per camera in
 * input order. The Name column, and the Type column in the full table, are sized from the data
 * through data_width; every other column has a fixed width from the constants, and the last column
 * has width 0. The cell texts are built once before the header, so each measured width and the
 * printed cells come from the same strings. Connection states are coloured through state_style,
 * and the colour flag is passed to every format call.
 */
#include "commands/protect/protect_tables.hpp"

#include <vector>

#include "api/types/mac.hpp"
#include "commands/protect/protect_detail.hpp"
#include "commands/shared/cell_text.hpp"
#include "output/table.hpp"

namespace quarn::commands {

namespace {

constexpr std::size_t mac_width = 19;
constexpr std::size_t state_width = 12;
constexpr std::size_t id_width = 26;
constexpr std::size_t ip_width = 16;
constexpr std::size_t firmware_width = 10;
constexpr std::size_t recording_width = 12;

// A column sized from its cells: the widest (in terminal columns) but at least 4, plus 2.
std::size_t data_width(const std::vector<std::string>& cells) {
    // Example: names "Door" and "Garage Cam" give 10 + 2 = 12 columns; short names such as "A"
    // still give 4 + 2 = 6.
    return column_width(std::span<const std::string>(cells), 4) + 2;
}

// The two exact connection states are coloured; every other state is plain.
Style state_style(const std::optional<std::string>& state) {
    // Comparing the optional with a literal is false when the state is absent, so an absent state
    // is plain, and the match is exact, with case counting.
    if (state == "CONNECTED") return Style::Green;
    if (state == "DISCONNECTED") return Style::Red;
    return Style::Plain;
}

}  // namespace

std::string cameras_table_text(std::span<const api::ProtectCamera> cameras, bool colour) {
    std::vector<std::string> names;
    names.reserve(cameras.size());
    for (const auto& camera : cameras) names.push_back(cell_text(camera.name));
    const std::size_t n = data_width(names);

    TextLines lines;
    lines.add(
        format_header({{"Name", n}, {"MAC", mac_width}, {"State", state_width}, {"ID", id_width}}, colour));
    // 57 is mac_width + state_width + id_width (19 + 12 + 26), so the rule spans the padded
    // columns of a line.
    lines.add(format_rule(n + 57, colour));
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        // An absent MAC prints as "-", and the ID is the last column, so it is given width 0.
        const api::ProtectCamera& camera = cameras[i];
        // The leading space of a data line is taken from the first column.
        lines.add(format_cells({{names[i], n - 1, Style::Bold},
                                {camera.mac ? format_mac(*camera.mac) : "-", mac_width, Style::Dim},
                                {cell_text(camera.state), state_width, state_style(camera.state)},
                                {camera.id, 0, Style::Dim}},
                               colour, " "));
    }
    return lines.text();
}

std::string cameras_full_table_text(std::span<const api::ProtectCameraFull> cameras, bool colour) {
    std::vector<std::string> names;
    std::vector<std::string> types;
    names.reserve(cameras.size());
    types.reserve(cameras.size());
    for (const auto& camera : cameras) {
        names.push_back(cell_text(camera.name));
        // The marketed model name reads better than the internal type.
        types.push_back(cell_text(camera.market_name ? camera.market_name : camera.type));
    }
    const std::size_t n = data_width(names);
    // The Type width is measured on the chosen market name or type texts, the same strings printed
    // below.
    const std::size_t t = data_width(types);

    TextLines lines;
    lines.add(format_header({{"Name", n},
                             {"Type", t},
                             {"IP", ip_width},
                             {"State", state_width},
                             {"FW", firmware_width},
                             {"Recording", recording_width},
                             {"WiFi", 0}},
                            colour));
    lines.add(format_rule(n + t + 65, colour));
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        const api::ProtectCameraFull& camera = cameras[i];
        const auto& wifi = camera.wifi_connection_state;
        // Example: a signal quality of 87 prints "87%"; no WiFi state or no quality prints "-".
        const std::string signal =
            wifi && wifi->signal_quality ? std::to_string(*wifi->signal_quality) + "%" : std::string("-");
        // The Name cell gets n - 1 columns because, as in the plain table, the line's leading
        // space comes out of the first column.
        lines.add(format_cells({{names[i], n - 1, Style::Bold},
                                {types[i], t},
                                {cell_text(camera.host), ip_width},
                                {cell_text(camera.state), state_width, state_style(camera.state)},
                                {cell_text(camera.firmware_version), firmware_width},
                                {flag_word(camera.is_recording, "yes", "no"), recording_width},
                                {signal, 0}},
                               colour, " "));
    }
    return lines.text();
}

}  // namespace quarn::commands
