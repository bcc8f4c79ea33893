// Proxy choice from the environment (ALL_PROXY, HTTP_PROXY, HTTPS_PROXY, NO_PROXY, also in
// lower case; none while REQUEST_METHOD is set). The transport sets the result explicitly
// on every request, so libcurl never reads these variables itself.
#pragma once

#include <optional>
#include <string>

#include "api/client/url.hpp"

namespace quarn {

struct ProxyEnv {
    std::optional<std::string> http;      // HTTP_PROXY, else http_proxy
    std::optional<std::string> https;     // HTTPS_PROXY, else https_proxy
    std::optional<std::string> all;       // ALL_PROXY, else all_proxy
    std::optional<std::string> no_proxy;  // NO_PROXY, else no_proxy
    bool cgi = false;  // REQUEST_METHOD is set: a CGI script's HTTP_PROXY may come from the client

    // Reads the process environment (the upper-case name wins when both are set).
    static ProxyEnv from_environment();
};

// The proxy URL for a request to `target`, or the empty text for a direct connection.
std::string proxy_for(const ProxyEnv& env, const UrlParts& target);

// Whether the NO_PROXY list (comma separated: "*", host or domain names, IP addresses,
// CIDR blocks; a ":port" suffix is ignored) exempts the host.
bool no_proxy_matches(std::string_view list, std::string_view host);

}  // namespace quarn
