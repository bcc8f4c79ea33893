// A small HTTP proxy on loopback for tests: forwards absolute-form requests and CONNECT
// tunnels to their targets and records what it was asked for.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quarn::test {

class RecordingProxy {
  public:
    struct Seen {
        std::string method;  // "GET", "CONNECT", ...
        std::string target;  // the absolute URL, or host:port for CONNECT
        std::string head;    // the request line and headers exactly as received
    };

    RecordingProxy();
    ~RecordingProxy();
    RecordingProxy(const RecordingProxy&) = delete;
    RecordingProxy& operator=(const RecordingProxy&) = delete;

    std::string url() const;  // "http://127.0.0.1:PORT"
    std::vector<Seen> seen() const;

  private:
    void accept_loop();
    void serve(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<Seen> seen_;
    std::vector<std::thread> workers_;
    std::thread acceptor_;
};

}  // namespace quarn::test
