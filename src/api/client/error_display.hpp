// The display text of an ApiError, with its hint line where one applies, and the
// certificate tests that choose the hint and the offer to trust a certificate.
#pragma once

#include <string>
#include <string_view>

#include "api/client/api_error.hpp"

namespace quarn {

namespace hint {
inline constexpr std::string_view certificate =
    "TLS certificate verification failed. For a trusted controller with a self-signed cert, run 'quarn "
    "config "
    "init' to trust it interactively, or pass --accept-invalid-certs (or set QUARN_ACCEPT_INVALID_CERTS=true "
    "or "
    "accept_invalid_certs = true in config)";
inline constexpr std::string_view connect = "Check that the host is reachable and the URL is correct";
inline constexpr std::string_view timeout = "Request timed out. Is the controller running?";
inline constexpr std::string_view name_resolution = "Could not resolve hostname. Check the host value";
inline constexpr std::string_view api_key = "Check your API key. Generate one in Quarn Settings > API";
inline constexpr std::string_view protect_missing =
    "Quarn OS proxies the request to its web UI when the Protect application is not installed on the "
    "controller";
inline constexpr std::string_view event_log_removed =
    "Quarn Network 9 removed the REST event log, and this controller does not serve /rest/alarm either. The "
    "remaining event stream is the events WebSocket, which this CLI does not consume";
}  // namespace hint

// "\n  Hint: " followed by the sentence.
std::string hint_line(std::string_view sentence);

std::string display_api_error(const ApiError& error);

// The same for text written straight to a terminal: the error's own text, which may quote the
// controller, made safe (platform::sanitize_text); the hint line kept as it is.
std::string display_api_error_for_text(const ApiError& error);

// Whether the error stems from a failed verification of the server certificate by the
// transport. Only the transport decides: a controller's own text that mentions a
// certificate never makes this true.
bool is_certificate_error(const ApiError& error);

// Whether a cause of the transport error (not its own text) mentions a certificate.
bool chain_mentions_certificate(const TransportError& error);

// True when the lower-cased text contains "certificate" or "self-signed".
bool mentions_certificate(std::string_view text);

}  // namespace quarn
