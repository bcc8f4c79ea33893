// The simulated controller: an HTTP or HTTPS server on 127.0.0.1 (ephemeral port) that
// serves every endpoint the client uses from generated fixtures, checks the API key and
// the Protect session, logs every request, and answers with scripted faults on demand.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sim/fixtures.hpp"

namespace quarn::sim {

struct SimOptions {
    bool https = false;  // a self-signed certificate made at start
    int port = 0;        // 0: an ephemeral port
    std::string api_key = "sim-api-key";
    std::string username = "admin";
    std::string password = "sim-password";
    // false: like a console without the Protect application, every /proxy/protect/ path
    // answers 200 with the console's HTML page.
    bool protect = true;
    // How long an idle connection stays open for its next request. Short by default: every
    // open connection holds one of the server's few worker threads.
    int keep_alive_seconds = 2;
    // One worker thread, like a controller that serves one connection at a time: a second
    // connection waits until the first one is closed.
    bool one_connection = false;
    FixtureSizes sizes{};
};

struct RecordedRequest {
    std::string method;
    std::string target;                                        // as sent: raw path and query
    std::string path;                                          // raw (still percent-encoded) path
    std::string query;                                         // raw query, without '?'
    std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
    std::string body;
    // Bytes that came on a connection but were no HTTP request the sim could read (answered
    // 400); what it could make of them is in method and target.
    bool malformed = false;

    std::optional<std::string> header(std::string_view name) const;
};

// A scripted answer that replaces the endpoint's own (checked before the API key).
struct Fault {
    int status = 200;
    std::string body;
    std::string content_type = "application/json";  // empty: no content-type header
    std::vector<std::pair<std::string, std::string>> headers;
    std::chrono::milliseconds delay{0};  // wait before answering (cut short when the sim stops)
    // Announce the whole body's length, send only this many bytes, then drop the connection.
    std::optional<std::size_t> truncate_at;
    // Announce this Content-Length instead of the body's own; when it is larger, the body is
    // sent and then the connection dropped.
    std::optional<std::size_t> announced_length;
    // Send the body again and again, chunked, until the client stops reading.
    bool endless = false;
    int times = -1;  // how many requests it answers; -1 for all

    static Fault status_with(int status, std::string body, std::string content_type = "application/json");
    static Fault redirect(int status, std::string location);
    static Fault slow(std::chrono::milliseconds delay);
};

class Sim {
  public:
    explicit Sim(SimOptions options = {});
    ~Sim();
    Sim(const Sim&) = delete;
    Sim& operator=(const Sim&) = delete;

    // "http://127.0.0.1:PORT" or "https://127.0.0.1:PORT".
    std::string url() const;
    int port() const;
    const SimOptions& options() const;

    // Scripts a fault for a method ("GET", "*" for any) and a raw path; a path with '?'
    // matches only that exact query. The newest fault for a request wins.
    void fault(std::string method, std::string path, Fault fault);
    void clear_faults();

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requests_to(std::string_view path) const;
    void clear_requests();

    // Reads or changes the fixtures under the sim's lock.
    void with_fixtures(const std::function<void(Fixtures&)>& change);

    // The session the login hands out.
    const std::string& token() const;
    const std::string& csrf_token() const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace quarn::sim
