// ApiError: the one error type of every call to the controller, and its classification
// into an ErrorKind (kind word and exit code).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "api/client/transport_error.hpp"
#include "base/error_kind.hpp"

namespace quarn {

// Why the controller does not serve an endpoint.
struct NotJson {
    std::string content_type;  // the answer's media type, or "no content type"
    friend bool operator==(const NotJson&, const NotJson&) = default;
};
struct Removed {
    friend bool operator==(const Removed&, const Removed&) = default;
};
using UnsupportedReason = std::variant<NotJson, Removed>;

namespace api_error {
// The transport could not complete the exchange or could not be built; kept whole.
struct Http {
    TransportError error;
    friend bool operator==(const Http&, const Http&) = default;
};
// The controller answered with a failure status, or a legacy envelope refused the call.
struct Api {
    std::uint16_t status;
    std::string message;
    friend bool operator==(const Api&, const Api&) = default;
};
struct NotFound {
    std::string text;
    friend bool operator==(const NotFound&, const NotFound&) = default;
};
struct Auth {
    std::string text;
    friend bool operator==(const Auth&, const Auth&) = default;
};
// The program refuses a request that cannot succeed against the current state.
struct Conflict {
    std::string text;
    friend bool operator==(const Conflict&, const Conflict&) = default;
};
struct Unsupported {
    std::string endpoint;  // the path below the base URL, never the whole URL
    UnsupportedReason reason;
    friend bool operator==(const Unsupported&, const Unsupported&) = default;
};
struct Other {
    std::string text;
    friend bool operator==(const Other&, const Other&) = default;
};
}  // namespace api_error

// The seven variants, in this order.
struct ApiError {
    using Variant = std::variant<api_error::Http, api_error::Api, api_error::NotFound, api_error::Auth,
                                 api_error::Conflict, api_error::Unsupported, api_error::Other>;
    Variant value;

    template <typename T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, ApiError> && std::is_constructible_v<Variant, T>)
        ApiError(T&& v)
        : value(std::forward<T>(v)) {}

    template <typename T>
    bool is() const {
        return std::holds_alternative<T>(value);
    }
    template <typename T>
    const T* get() const {
        return std::get_if<T>(&value);
    }

    // The underlying cause: the transport error for Http, none for every other variant.
    const TransportError* cause() const;

    friend bool operator==(const ApiError&, const ApiError&) = default;
};

// Turns a transport failure into an ApiError: a status failure 401/403 becomes Auth and
// 404 NotFound (each with the transport error's text); everything else stays Http.
ApiError from_http_error(TransportError error);

// True for NotFound, and for Api 400 whose message holds "api.err.InvalidObject".
bool is_not_found(const ApiError& error);

ErrorKind classify_error(const ApiError& error);

// A rendering for debugging that names the variant and its fields.
std::string debug_string(const ApiError& error);
// The same for test frameworks that print values.
void PrintTo(const ApiError& error, std::ostream* out);

}  // namespace quarn
