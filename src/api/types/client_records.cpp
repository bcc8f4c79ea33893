/*
 * Derives shown values of a legacy station: its name via display_name, and tx plus rx through
 * sum_counters.
 */
#include "api/types/client_records.hpp"

#include "api/types/display.hpp"

namespace quarn::api {

std::string client_display_name(const LegacyClient& client) {
    return display_name(client.name, client.hostname, client.mac);
}

std::optional<std::uint64_t> total_bytes(const LegacyClient& client) {
    return sum_counters(client.tx_bytes, client.rx_bytes);
}

}  // namespace quarn::api
