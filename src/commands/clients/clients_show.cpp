/*
 * Implements `clients show` and `clients set-fixed-ip`. Both first search all listed legacy
 * stations for the one whose MAC matches the address as typed. show prints that station's detail
 * as JSON or text. set-fixed-ip sends a user update with the fixed IP and an optional name, then
 * reports the action. is_ip_address accepts text that parses as an IPv4 or an IPv6 address.
 */
#include <arpa/inet.h>

#include <string>

#include <nlohmann/json.hpp>

#include "api/client/stations.hpp"
#include "api/types/mac.hpp"
#include "base/try.hpp"
#include "commands/clients/clients.hpp"
#include "commands/clients/clients_detail.hpp"
#include "commands/shared/action_result.hpp"
#include "commands/shared/json_values.hpp"
#include "output/print.hpp"

namespace quarn::commands {

namespace {

std::expected<api::LegacyClient, ApiError> station_by_mac(ApiClient& api, const std::string& mac_as_typed) {
    QUARN_TRY(auto stations, list_stations(api));
    // The typed MAC is normalised before the search, while the not-found error quotes it as typed.
    auto station = find_client_by_mac(std::move(stations), normalize_mac(mac_as_typed));
    if (!station) return std::unexpected(ApiError(api_error::NotFound{"Client with MAC " + mac_as_typed}));
    return std::move(*station);
}

// {action: "set_fixed_ip", ip, mac, name (only when one was given), status: "ok"}.
void write_fixed_ip_result(JsonWriter& json, std::string_view mac, std::string_view ip,
                           const std::optional<std::string>& name) {
    static const JsonKeys keys{"action", "ip", "mac", "name", "status"};
    // Without a name, the mask keeps keys 0, 1, 2 and 4, so the name key is left out rather than
    // written as null.
    JsonObject object(json, keys, name ? KeyMask{} : keys_mask({0, 1, 2, 4}));
    object.field(0, "set_fixed_ip");
    object.field(1, ip);
    object.field(2, mac);
    object.field(3, name);
    object.field(4, "ok");
}

}  // namespace

bool is_ip_address(std::string_view text) {
    const std::string copy(text);  // inet_pton needs a terminated string; an embedded NUL fails below
    if (copy.find('\0') != std::string::npos) return false;
    // Sixteen bytes hold an IPv6 address, the larger of the two results.
    unsigned char buffer[16];
    return inet_pton(AF_INET, copy.c_str(), buffer) == 1 || inet_pton(AF_INET6, copy.c_str(), buffer) == 1;
}

ClientsResult clients_show(const MacOptions& args, GroupRun& run) {
    QUARN_TRY(auto station, station_by_mac(run.api, args.mac));
    QUARN_TRY_VOID(is_json_mode(run.output)
                       ? print_json_document([&](JsonWriter& json) { write_client_detail(json, station); })
                       : print_data(client_detail_text(station, stdout_is_terminal())));
    return {};
}

ClientsResult clients_set_fixed_ip(const ClientsSetFixedIpOptions& args, GroupRun& run) {
    // The lookup runs first, so an unknown MAC fails as not found before any update is sent.
    QUARN_TRY(const auto station, station_by_mac(run.api, args.mac));

    nlohmann::json body{
        {"mac", format_mac(normalize_mac(args.mac))}, {"use_fixedip", true}, {"fixed_ip", args.ip}};
    if (args.name) {
        body["name"] = *args.name;
        // A given name is sent together with noted set to true.
        body["noted"] = true;
    }
    QUARN_TRY_VOID(update_or_create_user(run.api, station.id, body));

    const std::string shown = format_mac(args.mac);
    std::string message = "Set fixed IP " + args.ip + " for " + shown;
    if (args.name) message += "\nSet name: " + *args.name;
    const auto write = [&](JsonWriter& json) { write_fixed_ip_result(json, shown, args.ip, args.name); };
    QUARN_TRY_VOID(emit_action_result(run.output, write, message));
    return {};
}

}  // namespace quarn::commands
