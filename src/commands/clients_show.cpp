/*
 * Handles `clients show` and `clients set-fixed-ip`. Both commands load every legacy station and
 * pick the one whose normalised MAC matches the MAC the user typed. show prints that station as
 * JSON or as text. set-fixed-ip sends a user record containing the fixed IP, and optionally a
 * name, using the station's id, and then reports the action.
 */
#include <arpa/inet.h>

#include <string>

#include "api/client/request.hpp"
#include "api/client/url.hpp"
#include "api/types/mac.hpp"
#include "commands/clients.hpp"
#include "commands/clients_detail.hpp"
#include "output/print.hpp"

namespace quarn::commands {

namespace {

std::expected<api::LegacyClient, ApiError> station_by_mac(ApiClient& api, const std::string& mac_as_typed) {
    auto stations = legacy_get<api::LegacyClient>(api, "/stat/sta");
    if (!stations) return std::unexpected(stations.error());
    // The typed MAC is normalised only for the comparison; the NotFound message quotes it exactly
    // as the user typed it.
    auto station = find_client_by_mac(std::move(*stations), normalize_mac(mac_as_typed));
    if (!station) return std::unexpected(ApiError(api_error::NotFound{"Client with MAC " + mac_as_typed}));
    return std::move(*station);
}

// The client's user record: PUT /rest/user/{id}; when the controller has no such record (a
// NotFound answer), the same body is POSTed to /rest/user to create it. A 2xx answer must be
// JSON; one whose envelope refuses the change is an error, never a success.
std::expected<void, ApiError> update_client_user(const ApiClient& api, std::string_view id, const nlohmann::json& body) {
    auto send = [&](HttpMethod method, const std::string& path) -> std::expected<void, ApiError> {
        const std::string endpoint = std::string(legacy_api_prefix) + path;
        auto reply = fetch<nlohmann::json>(api, method, endpoint, json_body(body));
        // A transport or HTTP error is returned as it is; otherwise the reply is checked by
        // check_command_reply, which decides between success and error.
        if (!reply) return std::unexpected(std::move(reply.error()));
        return check_command_reply(*reply);
    };
    auto put = send(HttpMethod::Put, "/rest/user/" + encode_path_segment(id));
    // Only a NotFound answer leads to the POST, and the POST's own result then replaces the PUT
    // error; any other PUT failure is returned unchanged.
    if (!put && put.error().is<api_error::NotFound>()) return send(HttpMethod::Post, "/rest/user");
    return put;
}

}  // namespace

bool is_ip_address(std::string_view text) {
    const std::string copy(text);  // inet_pton needs a terminated string; an embedded NUL fails below
    if (copy.find('\0') != std::string::npos) return false;
    unsigned char buffer[16];
    return inet_pton(AF_INET, copy.c_str(), buffer) == 1 || inet_pton(AF_INET6, copy.c_str(), buffer) == 1;
}

ClientsResult clients_show(const cli::ClientsCommand::Show& args, ClientsRun& run) {
    auto station = station_by_mac(run.api, args.mac);
    if (!station) return std::unexpected(station.error());
    WriteResult written = is_json_mode(run.output) ? print_json(client_detail_json(*station))
                                                   : print_data(client_detail_text(*station, stdout_is_terminal()));
    if (!written) return std::unexpected(written.error());
    return {};
}

ClientsResult clients_set_fixed_ip(const cli::ClientsCommand::SetFixedIp& args, ClientsRun& run) {
    auto station = station_by_mac(run.api, args.mac);
    if (!station) return std::unexpected(station.error());

    // The MAC in the body is normalised before it is formatted. A name is sent together with noted
    // set to true.
    nlohmann::json body{{"mac", format_mac(normalize_mac(args.mac))}, {"use_fixedip", true}, {"fixed_ip", args.ip}};
    if (args.name) {
        body["name"] = *args.name;
        body["noted"] = true;
    }
    // The station id from the lookup selects which user record the PUT updates.
    if (auto updated = update_client_user(run.api, station->id, body); !updated)
        return std::unexpected(updated.error());

    // The reported MAC is formatted from the input as typed, without normalize_mac.
    const std::string shown = format_mac(args.mac);
    ActionResult result{.action = "set_fixed_ip", .fields = {{"mac", shown}, {"ip", args.ip}}};
    std::string message = "Set fixed IP " + args.ip + " for " + shown;
    if (args.name) {
        result.fields["name"] = *args.name;
        message += "\nSet name: " + *args.name;
    }
    if (auto written = emit_result(run.output, result, message); !written) return std::unexpected(written.error());
    return {};
}

}  // namespace quarn::commands
