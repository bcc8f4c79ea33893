/*
 * Tests how display_api_error turns each ApiError into its text: a prefix per variant, the error's
 * own text, then in every case here at most one hint. The hint is chosen from the transport's
 * flags, its text and its cause chain. The transport helper builds a TransportError with causes
 * and connect and timeout flags, so each hint can be triggered on its own. The certificate tests
 * cover three predicates: mentions_certificate on one string, chain_mentions_certificate over the
 * causes, and is_certificate_error on a whole error.
 */
#include "api/client/error_display.hpp"

#include <gtest/gtest.h>

namespace quarn {
namespace {

using namespace api_error;

// Expected hint texts. Each starts with a newline and a two-space indent, so it sits on its own
// line under the message.
const std::string cert_hint =
    "\n  Hint: TLS certificate verification failed. For a trusted controller with a self-signed cert, run "
    "'quarn "
    "config init' to trust it interactively, or pass --accept-invalid-certs (or set "
    "QUARN_ACCEPT_INVALID_CERTS=true "
    "or accept_invalid_certs = true in config)";
const std::string connect_hint = "\n  Hint: Check that the host is reachable and the URL is correct";
const std::string timeout_hint = "\n  Hint: Request timed out. Is the controller running?";
const std::string dns_hint = "\n  Hint: Could not resolve hostname. Check the host value";
const std::string key_hint = "\n  Hint: Check your API key. Generate one in Quarn Settings > API";
const std::string protect_hint =
    "\n  Hint: Quarn OS proxies the request to its web UI when the Protect application is not installed on "
    "the "
    "controller";
const std::string events_hint =
    "\n  Hint: Quarn Network 9 removed the REST event log, and this controller does not serve /rest/alarm "
    "either. "
    "The remaining event stream is the events WebSocket, which this CLI does not consume";

// set_connect and set_timeout can be chained on the built error, and the causes are kept in the
// given order.
TransportError transport(TransportFailure failure, std::vector<std::string> causes, bool connect = false,
                         bool timeout = false, std::string url = "https://10.0.0.1/api/system") {
    TransportError e(failure, std::move(url), std::move(causes));
    e.set_connect(connect).set_timeout(timeout);
    return e;
}

TEST(DisplayApiError, EveryVariant) {
    struct Case {
        ApiError error;
        std::string text;
    };
    // Prefix shared by the send failures below, all of which use the default URL.
    const std::string send = "HTTP error: error sending request for url (https://10.0.0.1/api/system)";
    // The cases fix the order in which hints win. A certificate cause beats the connect flag, and
    // the connect flag beats the name hint. The timeout flag has its own hint. With neither flag
    // set, 'DNS' or 'resolve' in the text, even inside the URL, gives the name hint, and a plain
    // body error gets none. Auth always adds the key hint, even after an empty message.
    // Unsupported picks its hint by path: one hint for paths under /proxy/protect, another for the
    // network event log, and none for /api/system. Conflict and Other print their message bare.
    const Case cases[] = {
        {Http{transport(TransportFailure::Send, {"tcp connect error", "Connection refused"}, true)},
         send + connect_hint},
        // A certificate failure also breaks the connection: the certificate hint wins.
        {Http{transport(TransportFailure::Send, {"invalid peer certificate: UnknownIssuer"}, true)},
         send + cert_hint},
        {Http{transport(TransportFailure::Send, {"operation timed out"}, false, true)}, send + timeout_hint},
        // A name that does not resolve is a connect failure: the connect hint, not the name hint.
        {Http{transport(TransportFailure::Send, {"dns error"}, true, false, "https://nowhere.invalid/")},
         "HTTP error: error sending request for url (https://nowhere.invalid/)" + connect_hint},
        // Neither connect nor time-out, own text mentions DNS in capitals.
        {Http{transport(TransportFailure::Body, {}, false, false, "https://DNS.example/")},
         "HTTP error: request or response body error for url (https://DNS.example/)" + dns_hint},
        {Http{transport(TransportFailure::Body, {"connection reset"}, false, false, "https://h/resolve")},
         "HTTP error: request or response body error for url (https://h/resolve)" + dns_hint},
        {Http{transport(TransportFailure::Body, {"connection reset"})},
         "HTTP error: request or response body error for url (https://10.0.0.1/api/system)"},
        {Api{500, "Internal"}, "API error (500): Internal"},
        {Api{200, "api.err.InvalidObject"}, "API error (200): api.err.InvalidObject"},
        {NotFound{"Device with MAC AA-BB"}, "Not found: Device with MAC AA-BB"},
        {Auth{""}, "Authentication error: " + key_hint},
        {Auth{"Unauthorized"}, "Authentication error: Unauthorized" + key_hint},
        {Unsupported{"/proxy/protect/integration/v1/cameras", NotJson{"text/html"}},
         "This controller does not serve /proxy/protect/integration/v1/cameras: it answered with text/html "
         "instead "
         "of JSON" +
             protect_hint},
        {Unsupported{"/proxy/network/api/s/default/stat/event?_limit=100", Removed{}},
         "This controller does not serve /proxy/network/api/s/default/stat/event?_limit=100: it rejected the "
         "endpoint itself, so no parameter or identifier would change the result" +
             events_hint},
        {Unsupported{"/proxy/protect/stat/event", Removed{}},
         "This controller does not serve /proxy/protect/stat/event: it rejected the endpoint itself, so no "
         "parameter or identifier would change the result" +
             protect_hint},
        {Unsupported{"/api/system", NotJson{"no content type"}},
         "This controller does not serve /api/system: it answered with no content type instead of JSON"},
        {Conflict{"'Garage' matches 2 cameras: a, b. Use the ID."},
         "'Garage' matches 2 cameras: a, b. Use the ID."},
        {Other{"No sites found. Check that the API key has site access"},
         "No sites found. Check that the API key has site access"},
    };
    for (const auto& c : cases) {
        // debug_string labels the failing row, since the table has no names.
        EXPECT_EQ(display_api_error(c.error), c.text) << debug_string(c.error);
    }
}

// The word 'certificate' or 'self-signed' in any case is enough. 'cert' alone is not, and the
// empty string matches nothing.
TEST(CertificateTests, MentionsAndChain) {
    EXPECT_TRUE(mentions_certificate("SSL certificate problem: self-signed certificate"));
    EXPECT_TRUE(mentions_certificate("Peer is SELF-SIGNED"));
    EXPECT_TRUE(mentions_certificate("CERTIFICATE"));
    EXPECT_FALSE(mentions_certificate("cert expired"));
    EXPECT_FALSE(mentions_certificate(""));

    // The error's own text is not tested, only its causes, in order.
    const auto own_only = transport(TransportFailure::Send, {}, true, false, "https://certificate.example/");
    // Here the URL names a certificate but no cause does, so the chain test finds nothing. A match
    // in the last of several causes still counts.
    EXPECT_FALSE(chain_mentions_certificate(own_only));
    EXPECT_TRUE(chain_mentions_certificate(transport(TransportFailure::Send, {"a", "b", "bad certificate"})));
}

// is_certificate_error is true for an Http error whose transport had set_certificate called. A
// connect failure without that flag is false, and so are the Other, Api and Auth variants whatever
// their message says.
TEST(CertificateTests, OnlyTheTransportDecides) {
    TransportError failed = transport(TransportFailure::Send, {"invalid peer certificate"}, true);
    failed.set_certificate();
    EXPECT_TRUE(is_certificate_error(Http{failed}));
    EXPECT_FALSE(is_certificate_error(Http{transport(TransportFailure::Send, {"tcp connect error"}, true)}));
    // A controller's own words never make the offer to trust a certificate.
    EXPECT_FALSE(is_certificate_error(Other{"SELF-SIGNED certificate"}));
    EXPECT_FALSE(is_certificate_error(Api{500, "certificate store broken"}));
    EXPECT_FALSE(is_certificate_error(Auth{"ordinary"}));
}

}  // namespace
}  // namespace quarn
