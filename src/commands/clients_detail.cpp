/*
 * Builds the detail view of one legacy station for `clients show`, either as a JSON object or as
 * labelled text lines. Both forms take the heading name from station_name: the name, else the
 * hostname, else "-". The JSON form always lists every key and uses null for any value the station
 * lacks. The text form prints only the values that are known, and it leaves out the wireless lines
 * for a wired station.
 */
#include "commands/clients_detail.hpp"

#include "api/types/display.hpp"
#include "api/types/mac.hpp"
#include "commands/detail_view.hpp"
#include "output/style.hpp"
#include "output/table.hpp"
#include "output/text.hpp"

namespace quarn::commands {

namespace {

// An absent optional becomes JSON null rather than a missing key, so the object keeps the same set
// of keys for every station.
template <class T>
nlohmann::json or_null(const std::optional<T>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

std::string station_name(const api::LegacyClient& station) {
    // For example, a station with no name but hostname "laptop" is shown as "laptop", and one with
    // neither is shown as "-".
    return station.name ? *station.name : station.hostname ? *station.hostname : std::string("-");
}

}  // namespace

nlohmann::json client_detail_json(const api::LegacyClient& s) {
    return {
        {"name", station_name(s)},
        {"mac", or_null(s.mac)},
        {"ip", or_null(s.ip)},
        {"wired", s.is_wired},
        {"uptime", or_null(s.uptime)},
        {"tx_bytes", or_null(s.tx_bytes)},
        {"rx_bytes", or_null(s.rx_bytes)},
        {"signal", or_null(s.signal)},
        {"ssid", or_null(s.essid)},
        {"ap_mac", or_null(s.ap_mac)},
        {"network", or_null(s.network)},
        {"vlan", or_null(s.vlan)},
        {"blocked", s.blocked},
    };
}

// The name and every value pass through sanitize_text before any styling is added; the labels are
// fixed text and are not sanitised.
std::string client_detail_text(const api::LegacyClient& s, bool colour) {
    TextLines lines;
    const std::string name = sanitize_text(station_name(s));
    lines.add(colour ? styled_bold(name) : name);
    // Controller text is made safe before it reaches the terminal.
    auto add = [&](std::string_view label, std::string_view value) {
        lines.add(detail_line(colour, "  ", label, sanitize_text(value)));
    };
    // The MAC, IP and Type lines are always printed, with "-" standing in for an unknown MAC or
    // IP; the lines below them appear only when their value exists.
    add("MAC:   ", s.mac ? format_mac(*s.mac) : "-");
    add("IP:    ", s.ip.value_or("-"));
    add("Type:  ", s.is_wired ? "Wired" : "Wireless");
    if (s.uptime) add("Uptime:", format_uptime(*s.uptime));
    if (s.tx_bytes) add("TX:    ", format_bytes(*s.tx_bytes));
    if (s.rx_bytes) add("RX:    ", format_bytes(*s.rx_bytes));
    // Signal, SSID and AP are skipped for a wired station even when the controller reports values
    // for them.
    if (!s.is_wired) {
        // The signal is printed as an integer followed by " dBm", so -62 becomes "-62 dBm".
        if (s.signal) add("Signal:", std::to_string(*s.signal) + " dBm");
        if (s.essid) add("SSID:  ", *s.essid);
        if (s.ap_mac) add("AP:    ", format_mac(*s.ap_mac));
    }
    if (s.network) add("Network:", *s.network);
    if (s.vlan) add("VLAN:  ", std::to_string(*s.vlan));
    // Blocked appears only when it is true; an unblocked station gets no line at all.
    if (s.blocked) add("Blocked:", "yes");
    return lines.text();
}

}  // namespace quarn::commands
