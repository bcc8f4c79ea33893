/*
 * Sends HTTP requests through libcurl one hop at a time and follows redirects itself. send merges
 * the default and request headers and checks them. It then loops: it parses the hop's URL and
 * calls perform on a pooled easy handle, under one deadline shared by all hops. After each hop it
 * either builds the next hop from a redirect or returns the response. perform configures the
 * handle, and the on_header, on_body and on_progress callbacks fill one Exchange, enforcing the
 * body limit and cancellation while data arrives. Failed transfers become TransportErrors in
 * perform_error, whose cause texts and flags drive the hints chosen by the error display.
 */
#include "api/client/http_client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <mutex>
#include <new>
#include <system_error>

#include "api/client/url.hpp"
#include "base/try.hpp"
#include "platform/huge_pages.hpp"

namespace quarn {

namespace {

using Clock = std::chrono::steady_clock;

constexpr long receive_buffer_bytes = 100L * 1024L;

// ASCII-only lower-casing: bytes outside A-Z, UTF-8 included, pass unchanged. This is enough for
// header names, which are tokens.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// A case-insensitive ASCII comparison; the size check skips lower-casing strings that cannot
// match.
bool iequals(std::string_view a, std::string_view b) { return a.size() == b.size() && lower(a) == lower(b); }

// Runs curl_global_init once, before any handle is made, even when clients are built on several
// threads at once.
void global_init() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

// What one exchange (one hop) brought back.
struct Exchange {
    // Lower-cased names from on_header. They are cleared at each new status line, so only the
    // final response's headers remain.
    HttpHeaders headers;
    std::string body;
    std::size_t content_length = 0;  // as announced; the body is reserved to it once it starts
    // perform sets this to the smaller of the client's limit and the request's limit.
    std::size_t body_limit = max_body_bytes;
    // Set by a callback that refused data. perform reads it to report too_large instead of curl's
    // write error.
    bool body_too_large = false;
    std::shared_ptr<const std::atomic<bool>> cancel;
};

// This is the write callback; returning fewer bytes than given makes curl stop with
// CURLE_WRITE_ERROR. The check subtracts rather than adds, so the sum cannot overflow, and it
// keeps the body within the limit. Example: with a limit of 100 and 90 bytes held, a 20-byte chunk
// gives 20 > 10, so the chunk is refused.
std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto* exchange = static_cast<Exchange*>(user);
    const std::size_t bytes = size * count;
    if (bytes > exchange->body_limit - exchange->body.size()) {
        exchange->body_too_large = true;
        return 0;
    }
    // One allocation of the announced size instead of repeated growth and copies of a large body.
    if (exchange->body.empty()) {
        // Without a Content-Length, content_length is 0 and nothing is reserved ahead.
        exchange->body.reserve(exchange->content_length);
        platform::advise_huge_pages(exchange->body.data(), exchange->body.capacity());
    }
    exchange->body.append(data, bytes);
    return bytes;
}

// The header callback, called once per header line, status lines included. Returning 0 aborts the
// transfer the same way on_body does.
std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
    auto* exchange = static_cast<Exchange*>(user);
    const std::size_t bytes = size * count;
    std::string_view line(data, bytes);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        // A new response begins (an interim answer or a proxy's CONNECT answer came first).
        exchange->headers.clear();
        exchange->content_length = 0;
        return bytes;
    }
    // Lines without a colon, such as the blank line that ends the headers, and lines with an empty
    // name are passed over.
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return bytes;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    exchange->headers.push_back({lower(line.substr(0, colon)), std::string(value)});
    if (exchange->headers.back().name == "content-length") {
        std::size_t length = 0;
        // A value of "123" gives 123. "12x" or "abc" are not whole numbers, so content_length
        // stays 0 and nothing is reserved. A whole number too big for size_t is refused just like
        // one above the limit.
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
        const bool whole = end == value.data() + value.size();
        // An announced body above the limit is refused here, before any of it is read.
        if (whole && !value.empty() &&
            (ec == std::errc::result_out_of_range || length > exchange->body_limit)) {
            exchange->body_too_large = true;
            return 0;
        }
        exchange->content_length = ec == std::errc{} && whole ? length : 0;
    }
    return bytes;
}

// Installed only when the request has a cancel flag. A nonzero return makes curl abort with
// CURLE_ABORTED_BY_CALLBACK.
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* exchange = static_cast<Exchange*>(user);
    return exchange->cancel && exchange->cancel->load() ? 1 : 0;
}

// 300 and 304 are not in this list, so they come back as answers.
bool is_redirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Makes the transport error of a failed curl_easy_perform, keeping the CURLcode's class.
TransportError perform_error(CURLcode code, const char* error_buffer, const std::string& url,
                             bool got_response, bool cancelled) {
    // Causes are added in order: the class text chosen by the code, then curl's error buffer, then
    // curl_easy_strerror. add skips empty text and any text equal to the one just before it.
    std::vector<std::string> causes;
    auto add = [&causes](std::string text) {
        if (!text.empty() && (causes.empty() || causes.back() != text)) causes.push_back(std::move(text));
    };
    // A failure after a status arrived is a body failure; one before it is a send failure.
    TransportFailure failure = got_response ? TransportFailure::Body : TransportFailure::Send;
    bool connect = false, timeout = false, certificate = false;
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            add("dns error: failed to look up address information");
            connect = true;
            break;
        case CURLE_COULDNT_CONNECT:
            add("tcp connect error");
            connect = true;
            break;
        // The only code that sets the certificate flag, which is_certificate_error reads. Its
        // cause text also mentions a certificate, so the display picks the certificate hint.
        case CURLE_PEER_FAILED_VERIFICATION:
            add("invalid peer certificate: the server certificate failed verification");
            connect = true;
            certificate = true;
            break;
        // These TLS failures set only connect. The certificate hint still appears when curl's
        // error buffer mentions a certificate, because the hint scans every cause.
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            add("TLS handshake failed");
            connect = true;
            break;
        case CURLE_OPERATION_TIMEDOUT:
            add("operation timed out");
            timeout = true;
            break;
        case CURLE_ABORTED_BY_CALLBACK:
            add(cancelled ? "request cancelled" : "request aborted");
            break;
        // This is also what a refusing write or header callback produces; perform catches a
        // too-large body before it calls this.
        case CURLE_WRITE_ERROR:
            failure = TransportFailure::Body;
            break;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_BAD_FUNCTION_ARGUMENT:
        case CURLE_OUT_OF_MEMORY:
            failure = TransportFailure::Builder;
            break;
        default:
            break;
    }
    if (error_buffer != nullptr && *error_buffer != '\0') {
        std::string detail(error_buffer);
        while (!detail.empty() && (detail.back() == '\n' || detail.back() == '\r')) detail.pop_back();
        add(std::move(detail));
    }
    add(curl_easy_strerror(code));
    TransportError error(failure, url, std::move(causes));
    error.set_connect(connect).set_timeout(timeout).set_certificate(certificate);
    return error;
}

}  // namespace

// Shared by every copy of an HttpClient. idle holds easy handles not in use, and the mutex guards
// only that vector. Each handle serves one request at a time, and an idle handle keeps its
// connections for the next request.
struct HttpClient::State {
    HttpClientConfig config;
    ProxyEnv proxy_env;
    std::mutex mutex;
    std::vector<CURL*> idle;

    ~State() {
        for (CURL* handle : idle) curl_easy_cleanup(handle);
    }

    // Takes an idle handle when there is one. Otherwise it creates a new handle outside the lock,
    // so other threads are not blocked; the result may be null.
    CURL* acquire() {
        {
            std::lock_guard lock(mutex);
            if (!idle.empty()) {
                CURL* handle = idle.back();
                idle.pop_back();
                return handle;
            }
        }
        return curl_easy_init();
    }

    // Kept for the next request; when there is no room to keep it, closed.
    void release(CURL* handle) noexcept {
        std::lock_guard lock(mutex);
        // push_back may allocate inside a noexcept function; on bad_alloc the handle is closed
        // instead of leaked.
        try {
            idle.push_back(handle);
        } catch (const std::bad_alloc&) {
            curl_easy_cleanup(handle);
        }
    }
};

namespace {

// One request as sent on one hop; send rewrites its method, url, headers and body between
// redirects.
struct Hop {
    HttpMethod method;
    std::string url;
    HttpHeaders headers;  // the complete list, defaults merged
    std::optional<std::string> body;
};

struct HopResult {
    long status = 0;
    std::string redirect_url;
    Exchange exchange;
    std::optional<TransportError> body_error;
};

std::expected<HopResult, TransportError> perform(HttpClient::State& state, const Hop& hop,
                                                 const UrlParts& target, Clock::time_point deadline,
                                                 const HttpRequest& request) {
    // Each hop gets only what is left of the deadline that send set once. Example: with a 30 s
    // timeout and 28 s spent, this hop gets 2 s. With nothing left, it fails as a timeout before
    // any handle is taken.
    const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (remaining.count() <= 0) {
        TransportError error(TransportFailure::Send, hop.url, {"operation timed out"});
        error.set_timeout();
        return std::unexpected(std::move(error));
    }

    CURL* handle = state.acquire();
    if (handle == nullptr) {
        return std::unexpected(
            TransportError(TransportFailure::Builder, hop.url, {"cannot create a curl handle"}));
    }
    // Returns the handle to the pool on every exit, the early out-of-memory returns below
    // included.
    struct Release {
        HttpClient::State& state;
        CURL* handle;
        ~Release() { state.release(handle); }
    } release{state, handle};
    // Clears the options of the handle's previous request; libcurl keeps its open connections, so
    // they can be reused.
    curl_easy_reset(handle);

    Slist headers;
    bool has_accept = false, has_content_type = false;
    for (const auto& header : hop.headers) {
        std::string line = header.name;
        // An empty value is written as "name;", which libcurl sends as an empty header; "name:"
        // would instead remove the header.
        line += header.value.empty() ? ";" : ": " + header.value;
        curl_slist* next = curl_slist_append(headers.get(), line.c_str());
        if (next == nullptr) {
            return std::unexpected(TransportError(TransportFailure::Builder, hop.url, {"out of memory"}));
        }
        // Appending to a non-empty list returns the same head pointer. release therefore comes
        // before reset, or reset would free the list it keeps. When append returns null, the old
        // list stays owned here and is freed.
        headers.release();
        headers.reset(next);
        has_accept = has_accept || header.name == "accept";
        has_content_type = has_content_type || header.name == "content-type";
    }
    std::vector<std::string> extra;
    // curl's defaults are replaced only where the caller set nothing; without an accept header,
    // one for any type is added.
    if (!has_accept) extra.emplace_back("accept: */*");
    if (!has_content_type) extra.emplace_back("Content-Type:");  // no form-encoding default
    extra.emplace_back("Expect:");                               // no 100-continue round trip
    for (const auto& line : extra) {
        curl_slist* next = curl_slist_append(headers.get(), line.c_str());
        if (next == nullptr) {
            return std::unexpected(TransportError(TransportFailure::Builder, hop.url, {"out of memory"}));
        }
        headers.release();
        headers.reset(next);
    }

    // proxy_for makes the choice. An empty proxy string tells libcurl to use no proxy even when an
    // environment variable names one, and the empty NOPROXY overrides its no_proxy variable.
    const std::string proxy = proxy_for(state.proxy_env, target);
    const bool verify = state.config.verify_certificates;
    // libcurl writes a readable detail here on failure, so the array must live until perform ends.
    char error_buffer[CURL_ERROR_SIZE] = {};
    const auto& cancel = request.cancel;
    HopResult result;
    result.exchange.cancel = cancel;
    // Example: a client limit of 512 MiB and a request limit of 10 MiB give 10 MiB. An unset
    // request limit becomes the size_t maximum, so the client's limit stands.
    result.exchange.body_limit = std::min(
        state.config.body_limit, request.body_limit.value_or(std::numeric_limits<std::size_t>::max()));

    curl_easy_setopt(handle, CURLOPT_URL, hop.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(handle, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    // With verify_certificates false, both the chain check and the host name check are off.
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, verify ? 1L : 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, verify ? 2L : 0L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(remaining.count()));
    // libcurl does not follow redirects; send follows them so it can drop credentials across
    // origins. CURLINFO_REDIRECT_URL below still reports the target.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_PROXY, proxy.c_str());
    curl_easy_setopt(handle, CURLOPT_NOPROXY, "");
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error_buffer);
    // Large list bodies arrive in fewer, larger reads (the curl tool uses the same size).
    curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, receive_buffer_bytes);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, on_body);
    // Both callbacks fill result.exchange, which lives through curl_easy_perform.
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &result.exchange);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &result.exchange);
    if (cancel) {
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, on_progress);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &result.exchange);
    }
    // POSTFIELDS does not copy the body, so it points at hop.body or at this empty string, both
    // alive through curl_easy_perform. A POST without a body sends zero bytes.
    const std::string empty_body;
    const std::string& body = hop.body ? *hop.body : empty_body;
    switch (hop.method) {
        case HttpMethod::Get:
            curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
            break;
        case HttpMethod::Post:
            curl_easy_setopt(handle, CURLOPT_POST, 1L);
            curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.data());
            break;
        case HttpMethod::Put:
        case HttpMethod::Delete:
            // PUT and DELETE send a body only when one is given.
            curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, std::string(method_name(hop.method)).c_str());
            if (hop.body) {
                curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
                curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.data());
            }
            break;
    }

    const CURLcode code = curl_easy_perform(handle);
    long status = 0;
    // The status is 0 when no status line arrived. That is how got_response and the tolerance test
    // below tell a body failure from a send failure.
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (code != CURLE_OK) {
        // Named after the client's own limit: a paged list's share is a part of that one.
        if (result.exchange.body_too_large) {
            return std::unexpected(TransportError::too_large(state.config.body_limit, hop.url));
        }
        const bool cancelled = cancel && cancel->load();
        auto error = perform_error(code, error_buffer, hop.url, status > 0, cancelled);
        // A failure is tolerated only when the request asks for it, a status arrived and the
        // failure is a body failure. The partial body and the headers then return, with the error
        // in body_error.
        if (!(request.tolerate_body_error && status > 0 && error.failure() == TransportFailure::Body)) {
            return std::unexpected(std::move(error));
        }
        result.status = status;
        result.body_error = std::move(error);
        return result;
    }
    result.status = status;
    char* redirect = nullptr;
    // libcurl resolves the Location target to an absolute URL even though it did not follow it;
    // the pointer is null when there is no Location header.
    if (curl_easy_getinfo(handle, CURLINFO_REDIRECT_URL, &redirect) == CURLE_OK && redirect != nullptr) {
        result.redirect_url = redirect;
    }
    return result;
}

// Example: a default "X-Api-Key: a" and an own "x-api-key: b" give only "x-api-key: b". Defaults
// come first, all names end up lower-cased, and repeats within own are all kept.
HttpHeaders merge_headers(const HttpHeaders& defaults, const HttpHeaders& own) {
    HttpHeaders merged;
    for (const auto& header : defaults) {
        bool overridden = false;
        for (const auto& o : own) overridden = overridden || iequals(o.name, header.name);
        if (!overridden) merged.push_back({lower(header.name), header.value});
    }
    for (const auto& header : own) merged.push_back({lower(header.name), header.value});
    return merged;
}

// Runs before any hop, so a CR or LF in a value never reaches libcurl. The first bad header fails
// the whole request as a builder error.
std::expected<void, TransportError> check_headers(const HttpHeaders& headers, const std::string& url) {
    for (const auto& header : headers) {
        if (!is_valid_header_name(header.name)) {
            return std::unexpected(
                TransportError(TransportFailure::Builder, url, {"invalid HTTP header name"}));
        }
        if (!is_valid_header_value(header.value)) {
            return std::unexpected(
                TransportError(TransportFailure::Builder, url, {"failed to parse header value"}));
        }
    }
    return {};
}

}  // namespace

std::string_view method_name(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get:
            return "GET";
        case HttpMethod::Post:
            return "POST";
        case HttpMethod::Put:
            return "PUT";
        case HttpMethod::Delete:
            return "DELETE";
    }
    // Reached only with a value outside the enum.
    return "GET";
}

// Returns the first match in arrival order.
std::optional<std::string_view> HttpResponse::header(std::string_view name) const {
    for (const auto& h : headers) {
        if (iequals(h.name, name)) return std::string_view(h.value);
    }
    return std::nullopt;
}

std::vector<std::string_view> HttpResponse::header_values(std::string_view name) const {
    std::vector<std::string_view> values;
    for (const auto& h : headers) {
        if (iequals(h.name, name)) values.emplace_back(h.value);
    }
    return values;
}

// Accepts HTTP token characters only and rejects an empty name.
bool is_valid_header_name(std::string_view name) {
    if (name.empty()) return false;
    for (unsigned char c : name) {
        const bool token =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
            std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
        if (!token) return false;
    }
    return true;
}

// Bytes from 128 up pass, so non-ASCII values are allowed.
bool is_valid_header_value(std::string_view value) {
    for (unsigned char c : value) {
        if ((c < 32 && c != '\t') || c == 127) return false;
    }
    return true;
}

bool is_credential_header(std::string_view name) {
    return iequals(name, "x-api-key") || iequals(name, "cookie") || iequals(name, "authorization") ||
           iequals(name, "x-csrf-token") || iequals(name, "proxy-authorization");
}

// Proxy settings are read from the environment here, once, when none are given. One handle is made
// up front, so a libcurl that cannot make handles fails the build rather than the first request.
std::expected<HttpClient, TransportError> HttpClient::build(HttpClientConfig config) {
    global_init();
    QUARN_TRY_VOID(check_headers(config.default_headers, {}));
    auto state = std::make_shared<State>();
    state->proxy_env = config.proxy_env ? *config.proxy_env : ProxyEnv::from_environment();
    state->config = std::move(config);
    CURL* first = curl_easy_init();
    if (first == nullptr) {
        return std::unexpected(TransportError(TransportFailure::Builder, {}, {"cannot initialise libcurl"}));
    }
    state->idle.push_back(first);
    return HttpClient(std::move(state));
}

const HttpClientConfig& HttpClient::config() const { return state_->config; }

std::expected<HttpResponse, TransportError> HttpClient::send(const HttpRequest& request) const {
    // One deadline covers all hops of this request.
    const auto deadline = Clock::now() + state_->config.timeout;
    Hop hop{request.method, encode_url_text(request.url),
            merge_headers(state_->config.default_headers, request.headers), request.body};
    QUARN_TRY_VOID(check_headers(hop.headers, hop.url));

    // Each pass sends one hop; a followed redirect continues the loop, and anything else returns.
    for (int redirects = 0;; ++redirects) {
        QUARN_TRY_MAP_ERROR(const auto target, parse_url(hop.url), [&hop](std::string error) {
            return TransportError(TransportFailure::Builder, hop.url, {std::move(error)});
        });
        if (target.scheme != "http" && target.scheme != "https") {
            return std::unexpected(
                TransportError(TransportFailure::Builder, hop.url, {"URL scheme is not allowed"}));
        }
        QUARN_TRY(auto result, perform(*state_, hop, target, deadline, request));

        std::string unfollowed;
        // A response whose body broke off is returned as it is and is never followed.
        if (is_redirect(result.status) && !result.redirect_url.empty() && !result.body_error) {
            auto next = parse_url(result.redirect_url);
            // An unparsable target counts as cross-origin: under SameOriginOnly it is returned
            // unfollowed, and under Follow it fails below.
            const bool cross_origin = !next || !same_origin(target, *next);
            if (cross_origin && state_->config.redirects == RedirectPolicy::SameOriginOnly) {
                unfollowed = std::move(result.redirect_url);
            } else {
                // Checked before following: with max_redirects at 10, ten redirects are followed
                // and an eleventh redirect answer fails.
                if (redirects == max_redirects) {
                    return std::unexpected(
                        TransportError(TransportFailure::Redirect, hop.url, {"too many redirects"}));
                }
                if (!next) {
                    return std::unexpected(
                        TransportError(TransportFailure::Redirect, hop.url, {next.error()}));
                }
                if (next->scheme != "http" && next->scheme != "https") {
                    return std::unexpected(
                        TransportError(TransportFailure::Redirect, hop.url,
                                       {"redirect to a URL that is neither http nor https"}));
                }
                // Credentials are removed from hop.headers itself, so they stay off every later
                // hop, even one that returns to the first origin.
                if (cross_origin) {
                    std::erase_if(hop.headers,
                                  [](const HttpHeader& h) { return is_credential_header(h.name); });
                }
                // 301, 302 and 303 continue as a GET without a body or content headers; 307 and
                // 308 repeat the method and body.
                if (result.status == 301 || result.status == 302 || result.status == 303) {
                    hop.method = HttpMethod::Get;
                    hop.body.reset();
                    std::erase_if(hop.headers, [](const HttpHeader& h) {
                        return h.name == "content-type" || h.name == "content-length";
                    });
                }
                hop.url = encode_url_text(result.redirect_url);
                continue;
            }
        }

        HttpResponse response;
        // A redirect status reaches this point only when it was not followed.
        response.status = static_cast<std::uint16_t>(result.status);
        response.url = hop.url;
        response.headers = std::move(result.exchange.headers);
        response.body = std::move(result.exchange.body);
        response.body_error = std::move(result.body_error);
        response.unfollowed_redirect = std::move(unfollowed);
        return response;
    }
}

}  // namespace quarn
