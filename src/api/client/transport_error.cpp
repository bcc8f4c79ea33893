/*
 * Builds the one-line text of a transport failure from its kind, optional status or size limit,
 * and URL. The two factories create the Status and TooLarge kinds and set the single field each
 * text needs. reason_phrase supplies the standard wording for a status, and size_text the wording
 * for a byte cap.
 */
#include "api/client/transport_error.hpp"

#include <string_view>

namespace quarn {

namespace {

// A byte count in the largest binary unit that divides it: "512 MiB", "64 KiB", "1000 bytes".
std::string size_text(std::size_t bytes) {
    constexpr std::size_t kib = 1024, mib = kib * 1024, gib = mib * 1024;
    // Each unit is used only when it divides the count exactly: 536870912 gives "512 MiB", 1536
    // gives "1536 bytes", 1 gives "1 byte", 0 gives "0 bytes".
    if (bytes != 0 && bytes % gib == 0) return std::to_string(bytes / gib) + " GiB";
    if (bytes != 0 && bytes % mib == 0) return std::to_string(bytes / mib) + " MiB";
    if (bytes != 0 && bytes % kib == 0) return std::to_string(bytes / kib) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

}  // namespace

// The connect, timeout and certificate flags start false; callers set them afterwards with the
// chaining setters.
TransportError::TransportError(TransportFailure failure, std::string url, std::vector<std::string> causes)
    : failure_(failure), url_(std::move(url)), causes_(std::move(causes)) {}

TransportError TransportError::status_failure(std::uint16_t status, std::string url) {
    // The status is stored after construction, so the text can name the code and its reason
    // phrase.
    TransportError e(TransportFailure::Status, std::move(url));
    e.status_ = status;
    return e;
}

TransportError TransportError::too_large(std::size_t limit, std::string url) {
    // The limit is kept in bytes; text() turns it into a unit through size_text.
    TransportError e(TransportFailure::TooLarge, std::move(url));
    e.limit_ = limit;
    return e;
}

std::string TransportError::text() const {
    std::string out;
    switch (failure_) {
        case TransportFailure::Builder:
            out = "builder error";
            break;
        case TransportFailure::Send:
            out = "error sending request";
            break;
        case TransportFailure::Body:
            out = "request or response body error";
            break;
        case TransportFailure::Decode:
            out = "error decoding response body";
            break;
        case TransportFailure::Redirect:
            out = "error following redirect";
            break;
        case TransportFailure::TooLarge:
            // A cap of 1048576 reads "over 1 MiB".
            out = "the controller's answer is too large (over " + size_text(limit_.value_or(0)) + ")";
            break;
        case TransportFailure::Status: {
            const std::uint16_t code = status_.value_or(0);
            // Only 400..499 reads as a client error; any other code, 599 for instance, reads as a
            // server error.
            out = code >= 400 && code <= 499 ? "HTTP status client error (" : "HTTP status server error (";
            out += std::to_string(code);
            // A code missing from the table, such as 599, is shown by number alone: "(599)".
            if (auto reason = reason_phrase(code); !reason.empty()) {
                out += ' ';
                out += reason;
            }
            out += ')';
            break;
        }
    }
    // An empty URL drops the whole " for url (...)" suffix.
    if (!url_.empty()) {
        out += " for url (";
        out += url_;
        out += ')';
    }
    return out;
}

// Covers only the listed codes; unlisted ones such as 306 or 425 fall to the default and get no
// phrase.
std::string_view reason_phrase(std::uint16_t status) {
    switch (status) {
        case 100:
            return "Continue";
        case 101:
            return "Switching Protocols";
        case 102:
            return "Processing";
        case 103:
            return "Early Hints";
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 202:
            return "Accepted";
        case 203:
            return "Non Authoritative Information";
        case 204:
            return "No Content";
        case 205:
            return "Reset Content";
        case 206:
            return "Partial Content";
        case 207:
            return "Multi-Status";
        case 208:
            return "Already Reported";
        case 226:
            return "IM Used";
        case 300:
            return "Multiple Choices";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 303:
            return "See Other";
        case 304:
            return "Not Modified";
        case 305:
            return "Use Proxy";
        case 307:
            return "Temporary Redirect";
        case 308:
            return "Permanent Redirect";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 402:
            return "Payment Required";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 406:
            return "Not Acceptable";
        case 407:
            return "Proxy Authentication Required";
        case 408:
            return "Request Timeout";
        case 409:
            return "Conflict";
        case 410:
            return "Gone";
        case 411:
            return "Length Required";
        case 412:
            return "Precondition Failed";
        case 413:
            return "Payload Too Large";
        case 414:
            return "URI Too Long";
        case 415:
            return "Unsupported Media Type";
        case 416:
            return "Range Not Satisfiable";
        case 417:
            return "Expectation Failed";
        case 418:
            return "I'm a teapot";
        case 421:
            return "Misdirected Request";
        case 422:
            return "Unprocessable Entity";
        case 423:
            return "Locked";
        case 424:
            return "Failed Dependency";
        case 426:
            return "Upgrade Required";
        case 428:
            return "Precondition Required";
        case 429:
            return "Too Many Requests";
        case 431:
            return "Request Header Fields Too Large";
        case 451:
            return "Unavailable For Legal Reasons";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        case 505:
            return "HTTP Version Not Supported";
        case 506:
            return "Variant Also Negotiates";
        case 507:
            return "Insufficient Storage";
        case 508:
            return "Loop Detected";
        case 510:
            return "Not Extended";
        case 511:
            return "Network Authentication Required";
        default:
            return {};
    }
}

}  // namespace quarn
