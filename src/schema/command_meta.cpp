/*
 * Maps each command path, such as "clients kick", to its CommandMeta: the output field list, an
 * optional note and whether the command changes state. The notes and the table are compile-time
 * constants. command_meta finds a row by comparing the whole path exactly, so a partial path such
 * as "clients", or one with different spacing, gives nullopt.
 */
#include "schema/command_meta.hpp"

#include <algorithm>

namespace quarn::schema {
namespace {

constexpr std::string_view note_devices_show =
    "firmware and version carry the same value: firmware is the name devices list uses, "
    "version the one this command has always used";
constexpr std::string_view note_devices_ports =
    "Alias for `ports list`; returns a bare JSON array for backward compatibility.";
constexpr std::string_view note_networks_show =
    "Uses the richer legacy network configuration endpoint and emits only typed, non-secret "
    "fields.";
constexpr std::string_view note_system_info =
    "update_available is null when the host system did not report a device state, which is "
    "not the same as being up to date";
// None of the keys these two notes name appear in protect_cameras_list or protect_cameras_show.
constexpr std::string_view note_cameras_list =
    "With --full: adds ip, type, firmware, recording, resolution, codec, uptime, wifi";
constexpr std::string_view note_cameras_show =
    "With --full: adds ip, type, firmware, uptime, channels, wifi, storage, recording settings";
constexpr std::string_view note_rtsps_create =
    "status is \"ok\" when every requested quality came back with a URL, \"partial\" when some "
    "did not; not_created lists those, and the command exits non-zero";
// Shared by the completions and capabilities rows.
constexpr std::string_view note_no_credentials = "Does not require --host or --api-key";
constexpr std::string_view note_config_init =
    "Does not require --host or --api-key. Supports named profiles.";
constexpr std::string_view note_config_check = "Requires --host and --api-key (or config file).";
constexpr std::string_view note_tui =
    "Interactive TUI. Keys: q quit, s sort, tab focus, / filter, up/down scroll";

// Takes list, mutating, note, so the usual row can leave the note out, while the struct itself is
// filled in the order list, note, mutating.
constexpr CommandMeta meta(FieldList list, bool mutating, std::optional<std::string_view> note = {}) {
    return CommandMeta{list, note, mutating};
}

// For commands without a JSON field list: the list is nullopt and the command is never marked as
// mutating.
constexpr CommandMeta meta_without_fields(std::string_view note) {
    return CommandMeta{std::nullopt, note, false};
}

}  // namespace

// Paths are the full command words joined by single spaces. The second argument of meta is the
// mutating flag: true for rows that act on a target, such as block, restart, ports cycle or rtsps
// create, and false for list and show rows. Rows that share output, such as devices ports and
// ports list, refer to one field constant. Because the lookup returns the first match, a repeated
// path would hide every later row with that path.
constexpr std::array<CommandMetaEntry, 35> command_meta_entries{{
    {"clients list", meta(fields::clients_list, false)},
    {"clients show", meta(fields::clients_show, false)},
    {"clients set-fixed-ip", meta(fields::clients_set_fixed_ip, true)},
    {"clients block", meta(fields::action_result, true)},
    {"clients unblock", meta(fields::action_result, true)},
    {"clients kick", meta(fields::action_result, true)},
    {"clients top", meta(fields::clients_top, false)},
    {"devices list", meta(fields::devices_list, false)},
    {"devices show", meta(fields::devices_show, false, note_devices_show)},
    {"devices restart", meta(fields::action_result, true)},
    {"devices locate", meta(fields::action_result, true)},
    {"devices ports", meta(fields::port_rows, false, note_devices_ports)},
    {"devices upgrade", meta(fields::action_result, true)},
    {"ports list", meta(fields::port_rows, false)},
    {"port-forwards list", meta(fields::port_forwards, false)},
    {"port-forwards show", meta(fields::port_forwards, false)},
    {"ports show", meta(fields::ports_show, false)},
    {"ports find", meta(fields::ports_find, false)},
    {"ports cycle", meta(fields::ports_cycle, true)},
    {"networks list", meta(fields::networks_list, false)},
    {"networks show", meta(fields::networks_show, false, note_networks_show)},
    {"events list", meta(fields::events_list, false)},
    {"system health", meta(fields::system_health, false)},
    {"system info", meta(fields::system_info, false, note_system_info)},
    {"wan list", meta(fields::wan_list, false)},
    {"protect cameras list", meta(fields::protect_cameras_list, false, note_cameras_list)},
    {"protect cameras show", meta(fields::protect_cameras_show, false, note_cameras_show)},
    {"protect rtsps list", meta(fields::protect_rtsps_list, false)},
    {"protect rtsps create", meta(fields::protect_rtsps_create, true, note_rtsps_create)},
    {"protect rtsps delete", meta(fields::protect_rtsps_delete, true)},
    {"completions", meta_without_fields(note_no_credentials)},
    {"capabilities", meta(fields::capabilities, false, note_no_credentials)},
    {"config init", meta_without_fields(note_config_init)},
    {"config check", meta_without_fields(note_config_check)},
    {"tui", meta_without_fields(note_tui)},
}};

// A linear search over the table that returns a copy of the row's CommandMeta; for example, "ports
// cycle" gives fields::ports_cycle with mutating true.
std::optional<CommandMeta> command_meta(std::string_view path) {
    const auto* it = std::ranges::find(command_meta_entries, path, &CommandMetaEntry::path);
    if (it == command_meta_entries.end()) return std::nullopt;
    return it->meta;
}

}  // namespace quarn::schema
