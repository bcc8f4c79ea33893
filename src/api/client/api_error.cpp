/*
 * Implements ApiError's helpers. cause exposes the transport error behind Http, and
 * from_http_error sorts transport status failures into Auth and NotFound. is_not_found and
 * classify_error judge an error by its variant. debug_string renders each variant with its fields,
 * quoting texts as JSON strings. Overloaded merges lambdas into one visitor for std::visit, so
 * each visit must handle all seven variants or it does not compile.
 */
#include "api/client/api_error.hpp"

#include <nlohmann/json.hpp>

#include <ostream>

namespace quarn {

namespace {
template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
// Clang before 17 does not deduce aggregate template arguments on its own.
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// Renders the text as a JSON string literal with escapes. Invalid UTF-8 is replaced instead of
// throwing, so any text prints; for example, a"b becomes "a\"b".
std::string quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

const TransportError* ApiError::cause() const {
    if (auto* http = get<api_error::Http>()) return &http->error;
    return nullptr;
}

ApiError from_http_error(TransportError error) {
    if (error.failure() == TransportFailure::Status) {
        // A status failure that carries no status gives 0, which matches none of the codes below
        // and so stays Http.
        const auto status = error.status().value_or(0);
        if (status == 401 || status == 403) return api_error::Auth{error.text()};
        if (status == 404) return api_error::NotFound{error.text()};
    }
    return api_error::Http{std::move(error)};
}

bool is_not_found(const ApiError& error) {
    if (error.is<api_error::NotFound>()) return true;
    // Only an Api error with status 400 and this marker counts as not found; any other status with
    // the same marker does not.
    if (auto* api = error.get<api_error::Api>()) {
        return api->status == 400 && api->message.find("api.err.InvalidObject") != std::string::npos;
    }
    return false;
}

ErrorKind classify_error(const ApiError& error) {
    return std::visit(Overloaded{
                          [](const api_error::Http&) { return ErrorKind::GeneralError; },
                          [](const api_error::Other&) { return ErrorKind::GeneralError; },
                          [](const api_error::NotFound&) { return ErrorKind::NotFound; },
                          [](const api_error::Auth&) { return ErrorKind::AuthError; },
                          [](const api_error::Conflict&) { return ErrorKind::Conflict; },
                          [](const api_error::Unsupported&) { return ErrorKind::Unsupported; },
                          [](const api_error::Api& api) {
                              // Checked first because 408 and 429 also fall within 400–499.
                              // Example: 429 gives RetryLater, an Api 404 gives ClientError, and
                              // 500 or 302 give ApiError.
                              if (api.status == 408 || api.status == 429) return ErrorKind::RetryLater;
                              if (api.status >= 400 && api.status <= 499) return ErrorKind::ClientError;
                              return ErrorKind::ApiError;
                          },
                      },
                      error.value);
}

std::string debug_string(const ApiError& error) {
    return std::visit(
        Overloaded{
            [](const api_error::Http& http) { return "Http(" + quoted(http.error.text()) + ")"; },
            [](const api_error::Api& api) {
                return "Api { status: " + std::to_string(api.status) + ", message: " + quoted(api.message) +
                       " }";
            },
            [](const api_error::NotFound& e) { return "NotFound(" + quoted(e.text) + ")"; },
            [](const api_error::Auth& e) { return "Auth(" + quoted(e.text) + ")"; },
            [](const api_error::Conflict& e) { return "Conflict(" + quoted(e.text) + ")"; },
            [](const api_error::Other& e) { return "Other(" + quoted(e.text) + ")"; },
            [](const api_error::Unsupported& u) {
                // Removed has no fields, and any other reason is NotJson, so std::get cannot throw
                // here.
                std::string reason =
                    std::holds_alternative<Removed>(u.reason)
                        ? std::string("Removed")
                        : "NotJson { content_type: " + quoted(std::get<NotJson>(u.reason).content_type) +
                              " }";
                return "Unsupported { endpoint: " + quoted(u.endpoint) + ", reason: " + reason + " }";
            },
        },
        error.value);
}

void PrintTo(const ApiError& error, std::ostream* out) { *out << debug_string(error); }

}  // namespace quarn
