/*
 * Parses URLs with libcurl's URL API into UrlParts, compares and prints their origins, and
 * percent-encodes path segments and whole URL texts. The libcurl handle and the strings it returns
 * are each released by a unique_ptr deleter. Parse failures are reworded by describe into the
 * WHATWG-style texts the header lists, and both encoders write bytes through put_escaped.
 */
#include "api/client/url.hpp"

#include <curl/curl.h>

#include <charconv>
#include <memory>

namespace quarn {

namespace {

struct UrlHandleDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct CurlStringDeleter {
    void operator()(char* s) const { curl_free(s); }
};
using CurlString = std::unique_ptr<char, CurlStringDeleter>;

// Returns null on any failure, including a part that is absent, so callers test presence by
// comparing with null.
CurlString get_part(CURLU* url, CURLUPart part, unsigned flags = 0) {
    char* out = nullptr;
    if (curl_url_get(url, part, &out, flags) != CURLUE_OK) return nullptr;
    return CurlString(out);
}

// ASCII letters only; other bytes pass unchanged.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Several libcurl codes share one WHATWG-style wording; codes not listed keep libcurl's own text.
std::string describe(CURLUcode code) {
    switch (code) {
        case CURLUE_NO_HOST:
            return "empty host";
        case CURLUE_BAD_PORT_NUMBER:
        case CURLUE_NO_PORT:
            return "invalid port number";
        case CURLUE_BAD_HOSTNAME:
        case CURLUE_BAD_IPV6:
            return "invalid domain character";
        case CURLUE_BAD_SCHEME:
        case CURLUE_NO_SCHEME:
        case CURLUE_MALFORMED_INPUT:
            return "relative URL without a base";
        default:
            return curl_url_strerror(code);
    }
}

constexpr char hex_digits[] = "0123456789ABCDEF";

// Upper-case hex, two digits per byte: '/' (0x2F) becomes "%2F".
void put_escaped(std::string& out, unsigned char byte) {
    out += '%';
    out += hex_digits[byte >> 4];
    out += hex_digits[byte & 0xF];
}

}  // namespace

std::expected<UrlParts, std::string> parse_url(std::string_view text) {
    std::unique_ptr<CURLU, UrlHandleDeleter> url(curl_url());
    if (!url) return std::unexpected("out of memory");
    const std::string owned(text);
    // An embedded NUL would cut the C string libcurl sees, so such text is rejected before it is
    // parsed.
    if (owned.find('\0') != std::string::npos) return std::unexpected("invalid domain character");
    const CURLUcode rc =
        curl_url_set(url.get(), CURLUPART_URL, owned.c_str(), CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE);
    if (rc != CURLUE_OK) return std::unexpected(describe(rc));

    UrlParts parts;
    if (auto scheme = get_part(url.get(), CURLUPART_SCHEME)) parts.scheme = lower(scheme.get());
    if (auto host = get_part(url.get(), CURLUPART_HOST)) parts.host = lower(host.get());
    if (parts.host.empty()) return std::unexpected("empty host");
    // With CURLU_DEFAULT_PORT a URL without a port gets the scheme's default; a scheme without one
    // yields no part, so the port stays 0.
    if (auto port = get_part(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT)) {
        const std::string_view digits(port.get());
        unsigned value = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec != std::errc{} || end != digits.data() + digits.size() || value > 65535) {
            return std::unexpected("invalid port number");
        }
        parts.port = static_cast<std::uint16_t>(value);
    }
    parts.has_user_info =
        get_part(url.get(), CURLUPART_USER) != nullptr || get_part(url.get(), CURLUPART_PASSWORD) != nullptr;
    // libcurl drops an empty query or fragment; the text still holds its '?' or '#'. The
    // authority ends at the first of them, so one in the text always starts its part.
    const auto hash = owned.find('#');
    const auto question = owned.find('?');
    parts.has_query =
        get_part(url.get(), CURLUPART_QUERY) != nullptr || (question != std::string::npos && question < hash);
    parts.has_fragment = get_part(url.get(), CURLUPART_FRAGMENT) != nullptr || hash != std::string::npos;
    return parts;
}

bool same_origin(const UrlParts& a, const UrlParts& b) {
    return a.scheme == b.scheme && a.host == b.host && a.port == b.port;
}

std::string origin_text(const UrlParts& parts) {
    std::string text = parts.scheme + "://" + parts.host;
    const bool default_port = (parts.scheme == "http" && parts.port == 80) ||
                              (parts.scheme == "https" && parts.port == 443) || parts.port == 0;
    if (!default_port) text += ":" + std::to_string(parts.port);
    return text;
}

std::string encode_path_segment(std::string_view id) {
    std::string out;
    out.reserve(id.size());
    for (unsigned char c : id) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '~' || (c == '.' && id != "." && id != "..");
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            put_escaped(out, c);
        }
    }
    return out;
}

std::string encode_url_text(std::string_view url) {
    std::size_t start = 0;
    if (auto scheme_end = url.find("://"); scheme_end != std::string_view::npos) {
        // Encoding starts at the first '/' after "://", leaving scheme and authority untouched;
        // text without "://" is encoded from its first byte.
        start = url.find('/', scheme_end + 3);
        // A URL with no path after its authority has nothing to encode and is returned unchanged.
        if (start == std::string_view::npos) return std::string(url);
    }
    std::string out(url.substr(0, start));
    for (unsigned char c : url.substr(start)) {
        const bool unsafe =
            c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '`' || c == '{' || c == '}';
        if (unsafe) {
            put_escaped(out, c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace quarn
