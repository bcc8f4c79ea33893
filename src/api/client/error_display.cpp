/*
 * Turns an ApiError into its display text. display_parts picks the error's own text and, for some
 * kinds, a hint line; the two public display functions join them, and one of them sanitises the
 * text for a terminal. The certificate tests work on two levels: is_certificate_error reads only
 * the transport's certificate flag, while chain_mentions_certificate scans the cause texts to
 * choose the certificate hint.
 */
#include "api/client/error_display.hpp"

#include <utility>

#include "platform/terminal_text.hpp"
#include "platform/unicode.hpp"

namespace quarn {

namespace {

bool contains(std::string_view text, std::string_view needle) {
    return text.find(needle) != std::string_view::npos;
}

std::string ascii_lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The tests run in this order, so one error gets at most one hint. A certificate failure that is
// also flagged as a connect failure therefore gets the certificate hint. Only the error's own
// lower-cased text is searched for the name-resolution words.
std::string http_hint(const TransportError& error) {
    if (chain_mentions_certificate(error)) return hint_line(hint::certificate);
    if (error.is_connect()) return hint_line(hint::connect);
    if (error.is_timeout()) return hint_line(hint::timeout);
    const std::string own = platform::to_lower(error.text());
    if (contains(own, "dns") || contains(own, "resolve")) return hint_line(hint::name_resolution);
    return {};
}

// The whole endpoint path is searched, so a matching segment anywhere in it picks the hint.
std::string endpoint_hint(const std::string& endpoint) {
    if (contains(endpoint, "/protect/")) return hint_line(hint::protect_missing);
    if (contains(endpoint, "/stat/event")) return hint_line(hint::event_log_removed);
    return {};
}

}  // namespace

std::string hint_line(std::string_view sentence) {
    std::string out = "\n  Hint: ";
    out += sentence;
    return out;
}

namespace {

// The error's own text (which may quote the controller) and its hint line ("" without one).
std::pair<std::string, std::string> display_parts(const ApiError& error) {
    using namespace api_error;
    if (auto* e = error.get<Http>()) return {"HTTP error: " + e->error.text(), http_hint(e->error)};
    if (auto* e = error.get<Api>())
        return {"API error (" + std::to_string(e->status) + "): " + e->message, {}};
    if (auto* e = error.get<NotFound>()) return {"Not found: " + e->text, {}};
    if (auto* e = error.get<Auth>()) return {"Authentication error: " + e->text, hint_line(hint::api_key)};
    if (auto* e = error.get<Conflict>()) return {e->text, {}};
    if (auto* e = error.get<Unsupported>()) {
        std::string text = "This controller does not serve " + e->endpoint;
        // Two cases: a non-JSON answer names its content type, and any other reason, such as
        // Removed, says the endpoint itself was refused.
        if (auto* not_json = std::get_if<NotJson>(&e->reason)) {
            text += ": it answered with " + not_json->content_type + " instead of JSON";
        } else {
            text +=
                ": it rejected the endpoint itself, so no parameter or identifier would change the result";
        }
        return {text, endpoint_hint(e->endpoint)};
    }
    return {error.get<Other>()->text, {}};
}

}  // namespace

std::string display_api_error(const ApiError& error) {
    auto [text, hint] = display_parts(error);
    return text + hint;
}

std::string display_api_error_for_text(const ApiError& error) {
    auto [text, hint] = display_parts(error);
    // Only the error's text is sanitised; the hint comes from the constants above.
    return platform::sanitize_text(text) + hint;
}

bool is_certificate_error(const ApiError& error) {
    const TransportError* transport = error.cause();
    return transport != nullptr && transport->is_certificate();
}

bool chain_mentions_certificate(const TransportError& error) {
    for (const auto& cause : error.causes()) {
        if (mentions_certificate(cause)) return true;
    }
    return false;
}

bool mentions_certificate(std::string_view text) {
    // Full Unicode lower-casing; fall back to ASCII for text that is not UTF-8.
    const std::string lower = platform::is_valid_utf8(text) ? platform::to_lower(text) : ascii_lower(text);
    return contains(lower, "certificate") || contains(lower, "self-signed");
}

}  // namespace quarn
