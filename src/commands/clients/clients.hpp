// The `clients` command group: list (with watch mode), show, set-fixed-ip, block, unblock,
// kick and top. Each body talks to the controller through the ApiClient and prints in the
// run's output mode; failures are returned for the main task to report once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "api/client/api_client.hpp"
#include "api/client/api_error.hpp"
#include "api/types/client_list.hpp"
#include "api/types/merged_client.hpp"
#include "base/exit_request.hpp"
#include "cli/command_row.hpp"
#include "commands/clients/clients_merge.hpp"
#include "commands/shared/command_outcome.hpp"
#include "commands/shared/common_options.hpp"
#include "commands/shared/group_run.hpp"
#include "output/confirm.hpp"
#include "output/fields.hpp"
#include "output/output_context.hpp"
#include "output/streams.hpp"

namespace quarn::commands {

struct ClientsListOptions {
    bool wired = false;
    bool wireless = false;
    std::optional<std::string> name;
    std::optional<std::uint64_t> watch;
    std::size_t limit = 100;
    std::size_t offset = 0;
    std::optional<std::string> fields;
};

struct ClientsSetFixedIpOptions {
    std::string mac;
    std::string ip;
    std::optional<std::string> name;
};

struct ClientsTopOptions {
    std::size_t limit = 10;
};

// The rows of the `clients` group and its commands.
cli::Table clients_rows();

// How a clients command stopped: a controller failure, a lost write to standard output, or
// an exit whose messages were already written (a refused confirmation, an invalid address).
using ClientsFailure = BodyFailure;
using ClientsResult = std::expected<void, ClientsFailure>;

// Every integration client of the site (paged) that passes the filters, the /stat/sta
// stations, then the pairing. The first failed request is the result; nothing partial is
// returned.
std::expected<api::ClientList, ApiError> fetch_clients(ApiClient& api, const ClientFilter& filter);

ClientsResult clients_list(const ClientsListOptions& args, GroupRun& run);
ClientsResult clients_show(const MacOptions& args, GroupRun& run);
ClientsResult clients_set_fixed_ip(const ClientsSetFixedIpOptions& args, GroupRun& run);
ClientsResult clients_top(const ClientsTopOptions& args, GroupRun& run);

// block, unblock and kick differ only in their words.
enum class StationAction { Block, Unblock, Kick };
ClientsResult clients_station_action(StationAction action, std::string_view mac, GroupRun& run);

// IPv4 dotted-decimal or IPv6 text form.
bool is_ip_address(std::string_view text);

}  // namespace quarn::commands
