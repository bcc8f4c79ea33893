/*
 * Shows one station for clients show, as a JSON object or as text lines, both built from the same
 * LegacyClient. The JSON object is filled by index into a fixed key list; the text starts with a
 * name line, followed by one label line for each value that is present. station_name is shared, so
 * both views fall back to the same name.
 */
#include "commands/clients/clients_detail.hpp"

#include "api/types/display.hpp"
#include "api/types/mac.hpp"
#include "commands/shared/detail_view.hpp"
#include "commands/shared/json_values.hpp"
#include "output/style.hpp"
#include "output/table.hpp"
#include "output/text.hpp"

namespace quarn::commands {

namespace {

std::string station_name(const api::LegacyClient& station) {
    // Only presence is checked: a present but empty name still wins over the hostname, and "-"
    // appears only when both are absent.
    return station.name ? *station.name : station.hostname ? *station.hostname : std::string("-");
}

}  // namespace

void write_client_detail(JsonWriter& json, const api::LegacyClient& s) {
    // The keys are in alphabetical order, and each field call below refers to its key by index, so
    // adding a key means renumbering the later calls. ssid is filled from essid and wired from
    // is_wired.
    static const JsonKeys keys{"ap_mac", "blocked", "ip",       "mac",    "name", "network", "rx_bytes",
                               "signal", "ssid",    "tx_bytes", "uptime", "vlan", "wired"};
    JsonObject object(json, keys);
    object.field(0, s.ap_mac);
    object.field(1, s.blocked);
    object.field(2, s.ip);
    object.field(3, s.mac);
    object.field(4, station_name(s));
    object.field(5, s.network);
    object.field(6, s.rx_bytes);
    object.field(7, s.signal);
    object.field(8, s.essid);
    object.field(9, s.tx_bytes);
    object.field(10, s.uptime);
    object.field(11, s.vlan);
    object.field(12, s.is_wired);
}

nlohmann::json client_detail_json(const api::LegacyClient& station) {
    // The value is produced through the same writer, so it cannot differ from the streamed object.
    return written_value([&](JsonWriter& json) { write_client_detail(json, station); });
}

std::string client_detail_text(const api::LegacyClient& s, bool colour) {
    TextLines lines;
    const std::string name = sanitize_text(station_name(s));
    lines.add(colour ? styled_bold(name) : name);
    // Controller text is made safe before it reaches the terminal.
    auto add = [&](std::string_view label, std::string_view value) {
        lines.add(detail_line(colour, "  ", label, sanitize_text(value)));
    };
    // An absent MAC or IP shows "-", while uptime, TX and RX lines below are simply left out when
    // absent.
    add("MAC:   ", s.mac ? format_mac(*s.mac) : "-");
    add("IP:    ", s.ip.value_or("-"));
    add("Type:  ", s.is_wired ? "Wired" : "Wireless");
    if (s.uptime) add("Uptime:", format_uptime(*s.uptime));
    if (s.tx_bytes) add("TX:    ", format_bytes(*s.tx_bytes));
    if (s.rx_bytes) add("RX:    ", format_bytes(*s.rx_bytes));
    // Signal, SSID and AP lines appear only for wireless stations, even when a wired station
    // carries those values.
    if (!s.is_wired) {
        if (s.signal) add("Signal:", std::to_string(*s.signal) + " dBm");
        if (s.essid) add("SSID:  ", *s.essid);
        if (s.ap_mac) add("AP:    ", format_mac(*s.ap_mac));
    }
    if (s.network) add("Network:", *s.network);
    if (s.vlan) add("VLAN:  ", std::to_string(*s.vlan));
    if (s.blocked) add("Blocked:", "yes");
    return lines.text();
}

}  // namespace quarn::commands
