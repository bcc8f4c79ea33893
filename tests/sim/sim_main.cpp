// quarn-sim: runs the simulated controller until it is stopped (SIGINT or SIGTERM).
// Usage: quarn-sim [--https] [--port N] [--clients N] [--devices N] [--api-key KEY]
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "sim/sim.hpp"

namespace {

// Succeeds only when std::stoull consumes the whole text, so "80x" is refused. The exceptions
// stoull throws for text with no number, or for a value beyond unsigned long long, turn into
// false.
bool parse_count(const char* text, std::size_t& out) {
    try {
        std::size_t used = 0;
        const unsigned long long value = std::stoull(text, &used);
        if (used != std::strlen(text)) return false;
        out = static_cast<std::size_t>(value);
        return true;
    } catch (...) {
        return false;
    }
}

// Exit code 2 tells a usage error apart from a failed start, which returns 1.
int usage() {
    std::cerr << "usage: quarn-sim [--https] [--port N] [--clients N] [--devices N] [--api-key KEY]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    quarn::sim::SimOptions options;
    // Each option that takes a value reads argv[i + 1] and skips it with ++i. An unknown argument,
    // a missing value, a non-number or a port above 65535 (for example "--port 70000") stops at
    // usage().
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool has_value = i + 1 < argc;
        std::size_t number = 0;
        if (arg == "--https") {
            options.https = true;
        } else if (arg == "--port" && has_value && parse_count(argv[i + 1], number) && number <= 65535) {
            options.port = static_cast<int>(number);
            ++i;
        } else if (arg == "--clients" && has_value && parse_count(argv[i + 1], number)) {
            options.sizes.clients = number;
            ++i;
        } else if (arg == "--devices" && has_value && parse_count(argv[i + 1], number)) {
            options.sizes.devices = number;
            ++i;
        } else if (arg == "--api-key" && has_value) {
            options.api_key = argv[++i];
        } else {
            return usage();
        }
    }

    // Blocking SIGINT and SIGTERM before Sim is built means the threads it creates inherit the
    // mask. The signal then waits for sigwait instead of its default action ending the process at
    // once.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before the server's threads start

    try {
        quarn::sim::Sim sim(options);
        // Prints one "name value" pair a line, so a caller can read the url and the credentials.
        std::cout << "url " << sim.url() << "\napi_key " << options.api_key << "\nusername "
                  << options.username << "\npassword " << options.password << std::endl;
        int received = 0;
        // Blocks until either signal arrives; then sim leaves the scope, is destroyed, and main
        // returns 0.
        sigwait(&signals, &received);
    } catch (const std::exception& e) {
        std::cerr << "quarn-sim: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
