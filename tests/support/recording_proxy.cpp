/*
 * A loopback HTTP proxy for tests that records each request it receives and passes the traffic on
 * to the real target. The constructor binds to a port the kernel chooses and starts an acceptor
 * thread. The acceptor hands each connection to a worker thread running serve(). A worker reads
 * the request head, records it under the mutex, and then either opens a CONNECT tunnel or rewrites
 * an absolute-form request into origin form. After that it relays bytes both ways. Every loop
 * polls with a 50 ms timeout, so all threads notice stop_ shortly after the destructor sets it.
 */
#include "support/recording_proxy.hpp"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace quarn::test {

namespace {

// Loops because send() may accept only part of the data. MSG_NOSIGNAL makes a closed peer return
// an error instead of raising SIGPIPE. Returns false on any error or zero-byte send, which the
// relay loop treats as the end of the connection.
bool send_all(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Returns a connected socket that the caller must close, or -1. Each address getaddrinfo yields is
// tried in order, and the first one that connects wins.
int connect_to(const std::string& host, const std::string& port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::string bare = host;
    // getaddrinfo does not take the bracketed form, so "[::1]" becomes "::1". This assumes the
    // closing bracket is the last character.
    if (bare.size() >= 2 && bare.front() == '[') bare = bare.substr(1, bare.size() - 2);
    if (getaddrinfo(bare.c_str(), port.c_str(), &hints, &found) != 0) return -1;
    int fd = -1;
    for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd < 0) continue;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) break;
        ::close(fd);
        fd = -1;
    }
    freeaddrinfo(found);
    return fd;
}

// Splits "host:port" (host may be a bracketed IPv6 address).
std::pair<std::string, std::string> split_host_port(std::string_view authority,
                                                    std::string_view default_port) {
    // If a ']' follows the last colon, that colon is inside an IPv6 address with no port. For
    // example, "[::1]" gets the default port, while "[::1]:8443" splits into "[::1]" and "8443". A
    // host with no colon also gets the default port.
    const auto colon = authority.rfind(':');
    if (colon == std::string_view::npos || authority.find(']', colon) != std::string_view::npos) {
        return {std::string(authority), std::string(default_port)};
    }
    return {std::string(authority.substr(0, colon)), std::string(authority.substr(colon + 1))};
}

}  // namespace

// Port 0 lets the kernel pick a free port, and getsockname then reads the chosen port back into
// port_. A failed socket or bind throws, so no thread is ever started for a proxy that cannot
// listen.
RecordingProxy::RecordingProxy() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) throw std::runtime_error("proxy: socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0) {
        ::close(listener_);
        throw std::runtime_error("proxy: bind");
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // The acceptor starts only after listener_ and port_ are set, because accept_loop reads
    // listener_ from the new thread.
    acceptor_ = std::thread([this] { accept_loop(); });
}

// The acceptor is joined before workers_ is walked, so no new worker can be added while the
// destructor joins them. Each worker leaves its relay loop within one 50 ms poll once stop_ is
// true.
RecordingProxy::~RecordingProxy() {
    stop_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    for (auto& worker : workers_) worker.join();
    ::close(listener_);
}

std::string RecordingProxy::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

// Returns a copy taken under the lock, so a test can read it while workers are still appending.
std::vector<RecordingProxy::Seen> RecordingProxy::seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
}

void RecordingProxy::accept_loop() {
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        // The 50 ms timeout bounds how long the loop takes to see stop_ after the destructor sets
        // it.
        if (::poll(&p, 1, 50) <= 0) continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        // Only this thread adds to workers_, and the destructor reads it only after joining this
        // thread.
        workers_.emplace_back([this, client] { serve(client); });
    }
}

void RecordingProxy::serve(int client) {
    std::string head;
    char buffer[16384];
    // Reads until the blank line that ends the head. Bytes received past it, such as a request
    // body or the first TLS bytes after CONNECT, end up in `rest`.
    while (head.find("\r\n\r\n") == std::string::npos && !stop_) {
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        head.append(buffer, static_cast<std::size_t>(n));
    }
    const auto end = head.find("\r\n\r\n");
    if (end == std::string::npos) {
        ::close(client);
        return;
    }
    const std::string rest = head.substr(end + 4);
    // The head keeps the CRLF of its last header line, so every header line ends in "\r\n" for the
    // rewriting loop below.
    head.resize(end + 2);
    const auto line_end = head.find("\r\n");
    const std::string line = head.substr(0, line_end);
    const auto sp1 = line.find(' '), sp2 = line.rfind(' ');
    const std::string method = line.substr(0, sp1);
    const std::string target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    {
        std::lock_guard lock(mutex_);
        // The request is recorded before any upstream connection is tried, so requests that end in
        // 502 or 400 are also visible in seen().
        seen_.push_back({method, target, head});
    }

    int upstream = -1;
    if (method == "CONNECT") {
        auto [host, port] = split_host_port(target, "443");
        upstream = connect_to(host, port);
        if (upstream < 0) {
            send_all(client, "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            ::close(client);
            return;
        }
        // After the 200 response the proxy forwards opaque bytes. Anything the client sent right
        // after its CONNECT head goes upstream first.
        send_all(client, "HTTP/1.1 200 Connection established\r\n\r\n");
        send_all(upstream, rest);
    } else {
        // Absolute form: http://host[:port]/path -> origin form to the target.
        std::string_view url = target;
        if (!url.starts_with("http://")) {
            send_all(client, "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            ::close(client);
            return;
        }
        url.remove_prefix(7);
        const auto slash = url.find('/');
        auto [host, port] = split_host_port(url.substr(0, slash), "80");
        const std::string path = slash == std::string_view::npos ? "/" : std::string(url.substr(slash));
        upstream = connect_to(host, port);
        if (upstream < 0) {
            send_all(client, "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            ::close(client);
            return;
        }
        std::string forwarded = method + " " + path + " HTTP/1.1\r\n";
        std::string_view headers = std::string_view(head).substr(line_end + 2);
        while (!headers.empty()) {
            const auto eol = headers.find("\r\n");
            const auto header = headers.substr(0, eol);
            headers.remove_prefix(eol + 2);
            const auto lowered = [&header] {
                // Only the header name, up to the colon, is lowercased, so the match against
                // hop-by-hop names ignores case.
                std::string l(header.substr(0, header.find(':')));
                for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                return l;
            }();
            // The client's connection-management headers are dropped and replaced by a single
            // "Connection: close". The upstream then closes after one response, which ends the
            // relay loop.
            if (lowered == "connection" || lowered == "proxy-connection" || lowered == "keep-alive") continue;
            forwarded.append(header);
            forwarded += "\r\n";
        }
        forwarded += "Connection: close\r\n\r\n";
        forwarded += rest;
        send_all(upstream, forwarded);
    }

    // Relay both ways until one side closes.
    bool open = true;
    // The relay stops at the first EOF or send failure in either direction, or when stop_ is set.
    while (open && !stop_) {
        pollfd p[2] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}};
        if (::poll(p, 2, 50) <= 0) continue;
        for (int i = 0; i < 2 && open; ++i) {
            // POLLHUP and POLLERR also lead to recv. recv then returns 0 or an error, and that
            // closes the relay.
            if ((p[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
            const ssize_t n = ::recv(p[i].fd, buffer, sizeof buffer, 0);
            if (n <= 0 || !send_all(p[1 - i].fd, std::string_view(buffer, static_cast<std::size_t>(n))))
                open = false;
        }
    }
    ::close(upstream);
    ::close(client);
}

}  // namespace quarn::test
