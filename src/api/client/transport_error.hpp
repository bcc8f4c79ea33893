// TransportError: why the HTTP transport could not complete an exchange (connect, TLS,
// time-out, body, redirect, or a status turned into an error), with the texts the hints need.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

// The phase that failed; each has the one phrase that starts the error's one-line text.
enum class TransportFailure {
    Builder,   // the request or the client could not be built
    Send,      // no answer came: connect, name resolution, TLS handshake, time-out
    Body,      // the answer's body could not be read
    Decode,    // the answer's body could not be decoded
    Redirect,  // a redirect could not be followed
    Status,    // a response status turned into an error
    TooLarge,  // the answer (one body, or the pages of one list together) passed the size cap
};

class TransportError {
  public:
    TransportError(TransportFailure failure, std::string url, std::vector<std::string> causes = {});

    static TransportError status_failure(std::uint16_t status, std::string url);
    // The answer passed `limit` bytes (the cap named in the text).
    static TransportError too_large(std::size_t limit, std::string url);

    TransportFailure failure() const { return failure_; }
    const std::string& url() const { return url_; }
    // The phrase for the kind of failure followed by " for url (URL)" when the URL is known.
    std::string text() const;
    // Causes from the immediate one outward, each with its own text.
    const std::vector<std::string>& causes() const { return causes_; }

    // Name resolution, TCP connect and TLS handshake failures (certificate failures included).
    bool is_connect() const { return connect_; }
    // The whole-request time limit ran out.
    bool is_timeout() const { return timeout_; }
    // The server certificate failed verification.
    bool is_certificate() const { return certificate_; }
    std::optional<std::uint16_t> status() const { return status_; }
    std::optional<std::size_t> limit() const { return limit_; }

    TransportError& set_connect(bool on = true) {
        connect_ = on;
        return *this;
    }
    TransportError& set_timeout(bool on = true) {
        timeout_ = on;
        return *this;
    }
    TransportError& set_certificate(bool on = true) {
        certificate_ = on;
        return *this;
    }

    friend bool operator==(const TransportError&, const TransportError&) = default;

  private:
    TransportFailure failure_;
    std::string url_;
    std::vector<std::string> causes_;
    bool connect_ = false;
    bool timeout_ = false;
    bool certificate_ = false;
    std::optional<std::uint16_t> status_;
    std::optional<std::size_t> limit_;
};

// The standard reason phrase of an HTTP status, or empty when it has none.
std::string_view reason_phrase(std::uint16_t status);

}  // namespace quarn
