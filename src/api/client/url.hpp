// URL helpers of the transport: parsing with libcurl's URL API, origin comparison,
// percent-encoding of ids as one path segment, and of the bytes a URL may not hold.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace quarn {

struct UrlParts {
    std::string scheme;      // lower case
    std::string host;        // lower case; IPv6 addresses keep their brackets
    std::uint16_t port = 0;  // explicit, or the scheme's default (0 when it has none)
    bool has_user_info = false;
    bool has_query = false;     // also an empty one: a bare '?'
    bool has_fragment = false;  // also an empty one: a bare '#'
};

// Parses an absolute URL. The failure text describes the fault in the words of the
// WHATWG URL rules where one applies ("empty host", "invalid port number",
// "invalid domain character", "relative URL without a base").
std::expected<UrlParts, std::string> parse_url(std::string_view url);

// Same scheme, host and port.
bool same_origin(const UrlParts& a, const UrlParts& b);

// "scheme://host", with ":port" when it is not the scheme's default: the URL's origin alone,
// without user info, path, query or fragment.
std::string origin_text(const UrlParts& parts);

// Percent-encodes everything but the unreserved characters, so that a controller-supplied
// id always stays one path segment ('/', '?', '#', '%' and '..' cannot escape it).
std::string encode_path_segment(std::string_view id);

// Percent-encodes, after the authority, the bytes that a URL may not carry as they are
// (controls, space, '"', '<', '>', '`', '{', '}', and bytes of 128 and above). '%' stays.
std::string encode_url_text(std::string_view url);

}  // namespace quarn
