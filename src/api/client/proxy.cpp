/*
 * Chooses a proxy for a request from variables read once into ProxyEnv: a CGI run never proxies, a
 * NO_PROXY match goes direct, then the scheme's own variable is used, then ALL_PROXY. NO_PROXY
 * matching lowercases host and list, strips brackets and trailing dots from the host, and tries
 * each comma-separated entry as a wildcard, as an address or CIDR block compared bit by bit after
 * inet_pton, or as a domain that matches itself or its subdomains.
 */
#include "api/client/proxy.hpp"

#include <arpa/inet.h>

#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace quarn {

namespace {

std::optional<std::string> env_pair(const char* upper, const char* lower) {
    for (const char* name : {upper, lower}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset, so an empty upper-case name lets the lower-case one
        // apply.
        if (value != nullptr && *value != '\0') return std::string(value);
    }
    return std::nullopt;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// An IPv4 or IPv6 address as 16 bytes (IPv4 mapped), with its bit length.
struct Address {
    std::array<unsigned char, 16> bytes{};
    int bits = 0;
};

std::optional<Address> parse_address(std::string_view text) {
    // Brackets around an IPv6 literal are dropped; inet_pton needs a NUL-terminated copy, hence
    // the owned string.
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
    const std::string owned(text);
    Address a;
    // IPv4 fills only the first 4 bytes; bits records which family parsed, so an IPv4 entry never
    // compares against an IPv6 host.
    if (inet_pton(AF_INET, owned.c_str(), a.bytes.data()) == 1) {
        a.bits = 32;
        return a;
    }
    if (inet_pton(AF_INET6, owned.c_str(), a.bytes.data()) == 1) {
        a.bits = 128;
        return a;
    }
    return std::nullopt;
}

bool prefix_equal(const Address& a, const Address& b, int bits) {
    for (int i = 0; i < bits; ++i) {
        // Bits run most significant first: bit 9, for example, is byte 1 shifted right by 6.
        const int byte = i / 8, shift = 7 - i % 8;
        if (((a.bytes[byte] >> shift) & 1) != ((b.bytes[byte] >> shift) & 1)) return false;
    }
    return true;
}

bool entry_matches(std::string_view entry, std::string_view host, const std::optional<Address>& host_ip) {
    if (entry == "*") return true;
    // CIDR block or single address.
    std::string_view address = entry;
    int prefix = -1;
    if (auto slash = entry.find('/'); slash != std::string_view::npos) {
        address = entry.substr(0, slash);
        const auto digits = entry.substr(slash + 1);
        int value = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec != std::errc{} || end != digits.data() + digits.size()) return false;
        prefix = value;
    }
    if (auto ip = parse_address(address)) {
        if (!host_ip || host_ip->bits != ip->bits) return false;
        const int bits = prefix < 0 ? ip->bits : prefix;
        return bits <= ip->bits && prefix_equal(*ip, *host_ip, bits);
    }
    if (prefix >= 0) return false;
    // A domain: drop a ":port" suffix and a leading "." or "*.".
    if (auto colon = entry.rfind(':'); colon != std::string_view::npos) entry = entry.substr(0, colon);
    if (entry.starts_with("*.")) entry.remove_prefix(2);
    if (entry.starts_with(".")) entry.remove_prefix(1);
    if (entry.empty()) return false;
    if (host == entry) return true;
    // Subdomains match only at a dot boundary: "example.com" covers "api.example.com" but not
    // "badexample.com".
    return host.size() > entry.size() && host.ends_with(entry) && host[host.size() - entry.size() - 1] == '.';
}

}  // namespace

ProxyEnv ProxyEnv::from_environment() {
    ProxyEnv env;
    env.http = env_pair("HTTP_PROXY", "http_proxy");
    env.https = env_pair("HTTPS_PROXY", "https_proxy");
    env.all = env_pair("ALL_PROXY", "all_proxy");
    env.no_proxy = env_pair("NO_PROXY", "no_proxy");
    env.cgi = std::getenv("REQUEST_METHOD") != nullptr;
    return env;
}

bool no_proxy_matches(std::string_view list, std::string_view host) {
    std::string host_text = lower(host);
    if (host_text.size() >= 2 && host_text.front() == '[' && host_text.back() == ']') {
        host_text = host_text.substr(1, host_text.size() - 2);
    }
    while (!host_text.empty() && host_text.back() == '.') host_text.pop_back();
    const auto host_ip = parse_address(host_text);
    const std::string lowered = lower(list);
    std::string_view rest = lowered;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        const auto entry = trim(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        if (!entry.empty() && entry_matches(entry, host_text, host_ip)) return true;
    }
    return false;
}

std::string proxy_for(const ProxyEnv& env, const UrlParts& target) {
    if (env.cgi) return {};
    if (env.no_proxy && no_proxy_matches(*env.no_proxy, target.host)) return {};
    // Only the "https" scheme takes the HTTPS variable; every other scheme falls to the HTTP one.
    const auto& specific = target.scheme == "https" ? env.https : env.http;
    if (specific) return *specific;
    if (env.all) return *env.all;
    return {};
}

}  // namespace quarn
