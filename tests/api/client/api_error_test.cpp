/*
 * Checks the API client's error model through its free functions. from_http_error turns a
 * TransportError into an ApiError, classify_error maps each variant and HTTP status to an
 * ErrorKind, and TransportError::text renders the failure phrase. is_not_found picks out lookups
 * that found nothing, and debug_string prints a variant with its fields. Several tests follow one
 * failure from TransportError through from_http_error into classify_error and display_api_error,
 * so each stage is checked on the same value. The tests share no state and can run in any order.
 */
#include "api/client/api_error.hpp"

#include <gtest/gtest.h>

#include "api/client/error_display.hpp"

namespace quarn {
namespace {

using namespace api_error;

// One ApiError per variant, with Api spread over status bands. 400, 402 and 499 are client errors,
// and 408 and 429 are set apart as retry-later. 500, 503, 399 and even 200 all fall to the
// ApiError kind, so the cases bound the client band at 400 and 499.
TEST(ClassifyError, EveryVariantAndStatus) {
    struct Case {
        ApiError error;
        ErrorKind kind;
    };
    // A send failure with one cause. Wrapped in Http, it must classify as a general error whatever
    // its cause text says.
    const TransportError refused(TransportFailure::Send, "https://h/x", {"tcp connect error"});
    const Case cases[] = {
        {Http{refused}, ErrorKind::GeneralError},
        {Other{"Invalid controller host: empty host"}, ErrorKind::GeneralError},
        {NotFound{"Device with MAC aa"}, ErrorKind::NotFound},
        {Auth{""}, ErrorKind::AuthError},
        {Conflict{"'Garage' matches 2 cameras: a, b. Use the ID."}, ErrorKind::Conflict},
        {Unsupported{"/proxy/protect/integration/v1/cameras", NotJson{"text/html"}}, ErrorKind::Unsupported},
        {Unsupported{"/proxy/network/api/s/default/stat/event", Removed{}}, ErrorKind::Unsupported},
        {Api{400, "bad"}, ErrorKind::ClientError},
        {Api{402, ""}, ErrorKind::ClientError},
        {Api{499, ""}, ErrorKind::ClientError},
        {Api{408, ""}, ErrorKind::RetryLater},
        {Api{429, ""}, ErrorKind::RetryLater},
        {Api{500, ""}, ErrorKind::ApiError},
        {Api{503, ""}, ErrorKind::ApiError},
        {Api{399, ""}, ErrorKind::ApiError},
        {Api{200, "api.err.Invalid"}, ErrorKind::ApiError},
    };
    for (const auto& c : cases) {
        // debug_string is streamed so that a failing case names the variant and fields it came
        // from, since the table rows carry no labels.
        EXPECT_EQ(classify_error(c.error), c.kind) << debug_string(c.error);
    }
    // Two kinds are carried on to exit codes here: retry-later gives 5 and conflict gives 6, the
    // same as in the error kind table test.
    EXPECT_EQ(exit_code(classify_error(ApiError(Api{429, ""}))), 5);
    EXPECT_EQ(exit_code(classify_error(ApiError(Conflict{""}))), 6);
}

// Only status failures are remapped. 401 and 403 become Auth and 404 becomes NotFound, each
// keeping the transport's full text with its reason phrase and URL. Other statuses and non-status
// failures stay wrapped as Http.
TEST(FromHttpError, StatusFailuresBecomeAuthOrNotFound) {
    const std::string url = "https://h/proxy/network/api/s/default/stat/sta";
    EXPECT_EQ(from_http_error(TransportError::status_failure(403, url)),
              ApiError(Auth{"HTTP status client error (403 Forbidden) for url (" + url + ")"}));
    EXPECT_EQ(from_http_error(TransportError::status_failure(401, url)),
              ApiError(Auth{"HTTP status client error (401 Unauthorized) for url (" + url + ")"}));
    EXPECT_EQ(from_http_error(TransportError::status_failure(404, url)),
              ApiError(NotFound{"HTTP status client error (404 Not Found) for url (" + url + ")"}));
    // A 500 stays Http, and cause() exposes the wrapped TransportError so that its text can be
    // read back.
    const auto server = from_http_error(TransportError::status_failure(500, url));
    ASSERT_TRUE(server.is<Http>());
    EXPECT_EQ(server.cause()->text(),
              "HTTP status server error (500 Internal Server Error) for url (" + url + ")");
    const auto refused = from_http_error(TransportError(TransportFailure::Send, url));
    EXPECT_TRUE(refused.is<Http>());
}

// Each failure kind has a fixed phrase, and the URL is appended as 'for url (...)'. The builder
// case, given an empty URL, has no URL suffix at all.
TEST(TransportErrorText, PhrasesAndStatus) {
    EXPECT_EQ(TransportError(TransportFailure::Builder, "").text(), "builder error");
    EXPECT_EQ(TransportError(TransportFailure::Send, "http://h/").text(),
              "error sending request for url (http://h/)");
    EXPECT_EQ(TransportError(TransportFailure::Body, "u").text(),
              "request or response body error for url (u)");
    EXPECT_EQ(TransportError(TransportFailure::Decode, "u").text(),
              "error decoding response body for url (u)");
    EXPECT_EQ(TransportError(TransportFailure::Redirect, "u").text(), "error following redirect for url (u)");
    // Status failures carry a reason phrase when one is known. 599 has none and prints only the
    // number, while 302 keeps 'Found' and is still worded as a server error.
    EXPECT_EQ(TransportError::status_failure(599, "u").text(), "HTTP status server error (599) for url (u)");
    EXPECT_EQ(TransportError::status_failure(302, "u").text(),
              "HTTP status server error (302 Found) for url (u)");
}

// The cases expect 512 << 20 to read 512 MiB, 2 << 30 to read 2 GiB and 64 * 1024 to read 64 KiB.
// 1000, below one KiB, stays in bytes. 1 takes the singular 'byte' and 0 the plural.
TEST(TransportErrorText, TooLargeNamesTheLimit) {
    const std::pair<std::size_t, const char*> cases[] = {
        {std::size_t{512} << 20, "the controller's answer is too large (over 512 MiB) for url (u)"},
        {std::size_t{2} << 30, "the controller's answer is too large (over 2 GiB) for url (u)"},
        {64 * 1024, "the controller's answer is too large (over 64 KiB) for url (u)"},
        {1000, "the controller's answer is too large (over 1000 bytes) for url (u)"},
        {1, "the controller's answer is too large (over 1 byte) for url (u)"},
        {0, "the controller's answer is too large (over 0 bytes) for url (u)"},
    };
    for (const auto& [limit, text] : cases) {
        SCOPED_TRACE(limit);
        const auto error = TransportError::too_large(limit, "u");
        EXPECT_EQ(error.failure(), TransportFailure::TooLarge);
        // The limit is kept on the error as a number, not only inside the text.
        EXPECT_EQ(error.limit(), limit);
        EXPECT_EQ(error.text(), text);
        // A transport failure like the others: general_error, no hint.
        const ApiError api = from_http_error(error);
        EXPECT_EQ(classify_error(api), ErrorKind::GeneralError);
        EXPECT_EQ(display_api_error(api), std::string("HTTP error: ") + text);
    }
}

// Only NotFound counts, or an Api error with status 400 whose message contains
// 'api.err.InvalidObject' in exactly that case. The lower-case message, the same text under 404 or
// 500, and other variants such as Auth and Unsupported do not count.
TEST(IsNotFound, OnlyNotFoundAndInvalidObject) {
    EXPECT_TRUE(is_not_found(NotFound{"x"}));
    EXPECT_TRUE(is_not_found(Api{400, R"({"meta":{"rc":"error","msg":"api.err.InvalidObject"},"data":[]})"}));
    EXPECT_FALSE(is_not_found(Api{400, "api.err.invalidobject"}));
    EXPECT_FALSE(is_not_found(Api{404, "api.err.InvalidObject"}));
    EXPECT_FALSE(is_not_found(Api{500, "api.err.InvalidObject"}));
    EXPECT_FALSE(is_not_found(Auth{"api.err.InvalidObject"}));
    EXPECT_FALSE(is_not_found(Unsupported{"/stat/event", Removed{}}));
}

// debug_string renders a struct-like form. Field names are followed by quoted strings, a nested
// reason is shown inline, a reason without fields appears as its bare name, and a quote inside a
// string is escaped with a backslash.
TEST(ApiErrorDebug, NamesVariantAndFields) {
    EXPECT_EQ(debug_string(Api{500, "boom"}), R"(Api { status: 500, message: "boom" })");
    EXPECT_EQ(debug_string(Unsupported{"/x", NotJson{"text/html"}}),
              R"(Unsupported { endpoint: "/x", reason: NotJson { content_type: "text/html" } })");
    EXPECT_EQ(debug_string(Unsupported{"/x", Removed{}}),
              R"(Unsupported { endpoint: "/x", reason: Removed })");
    EXPECT_EQ(debug_string(Other{"a\"b"}), R"(Other("a\"b"))");
}

}  // namespace
}  // namespace quarn
