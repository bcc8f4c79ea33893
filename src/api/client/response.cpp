/*
 * Turns a raw HTTP answer into the answer itself or an ApiError, and extracts the header and body
 * texts used to judge or describe it. check_status decodes the body only when the status fails.
 * content_type_of yields a value, empty when unusable, that is_json_content_type and media_type
 * then inspect. utf8_lossy gives readable text for any bytes, so error texts never carry invalid
 * UTF-8.
 */
#include "api/client/response.hpp"

namespace quarn {

std::expected<HttpResponse, ApiError> check_status(HttpResponse response) {
    const auto status = response.status;
    // The body is decoded only on failure, so a successful answer passes on as it came.
    if (status >= 200 && status <= 299) return response;
    std::string text = utf8_lossy(response.body);
    if (status == 401 || status == 403) return std::unexpected(api_error::Auth{std::move(text)});
    if (status == 404) return std::unexpected(api_error::NotFound{std::move(text)});
    return std::unexpected(api_error::Api{status, std::move(text)});
}

std::string content_type_of(const HttpResponse& response) {
    const auto value = response.header("content-type");
    if (!value) return {};
    for (unsigned char c : *value) {
        // One byte outside tab and printable ASCII discards the whole value, so media_type then
        // reports "no content type".
        if (c != '\t' && (c < 32 || c > 126)) return {};
    }
    return std::string(*value);
}

bool is_json_content_type(std::string_view content_type) {
    std::string lower(content_type);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    // A plain substring test: "application/problem+json" and "Application/JSON; charset=utf-8"
    // both match.
    return lower.find("json") != std::string::npos;
}

std::string media_type(std::string_view content_type) {
    std::string_view media = content_type.substr(0, content_type.find(';'));
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!media.empty() && space(media.front())) media.remove_prefix(1);
    while (!media.empty() && space(media.back())) media.remove_suffix(1);
    // Case is kept: " text/HTML ; charset=x" gives "text/HTML"; an empty or all-space media part
    // gives the fallback text.
    return media.empty() ? std::string("no content type") : std::string(media);
}

std::string utf8_lossy(std::string_view bytes) {
    static constexpr std::string_view replacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    while (i < n) {
        const unsigned char lead = byte(i);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // These narrowed second-byte ranges follow UTF-8's rules: E0 and F0 exclude overlong
            // forms, ED excludes surrogates, F4 excludes code points above U+10FFFF.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        }
        // Lead bytes 0x80..0xC1 and 0xF5..0xFF start no sequence and become one replacement each.
        if (length == 0) {
            out += replacement;
            ++i;
            continue;
        }
        // Replace the longest valid prefix of a broken sequence as one unit.
        std::size_t good = 1;
        // Also stops at the input's end, so a sequence cut off by the end of the body becomes one
        // replacement. Example: E2 82 41 gives good = 2, so E2 82 become one replacement and 41 is
        // then copied as 'A'.
        while (good < length && i + good < n) {
            const unsigned char c = byte(i + good);
            const bool ok = good == 1 ? (c >= low && c <= high) : (c >= 0x80 && c <= 0xBF);
            if (!ok) break;
            ++good;
        }
        if (good == length) {
            out.append(bytes.substr(i, length));
        } else {
            out += replacement;
        }
        i += good;
    }
    return out;
}

}  // namespace quarn
