// Test helper: a program running in a real terminal, inside a tmux server of its own (unique
// socket), with keys sent to it and its screen read back. The server is killed on destruction.
#pragma once

#include "support/run_process.hpp"

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace quarn::testing {

class TmuxSession {
  public:
    // Runs `command` (a /bin/sh command line) in a terminal of the given size.
    explicit TmuxSession(const std::string& command, int width = 120, int height = 30) {
        static std::atomic<int> counter{0};
        socket_ = "quarn-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        started_ = run_shell(tmux() + " -f /dev/null new-session -d -x " + std::to_string(width) + " -y " +
                             std::to_string(height) + " " + shell_quote(command) + " 2>&1")
                       .status == 0;
    }
    ~TmuxSession() { run_shell(tmux() + " kill-server 2>/dev/null"); }
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    bool started() const { return started_; }

    // Keys in tmux's send-keys syntax ("Enter", "C-c"); literal text with `literal`.
    void send(const std::string& keys, bool literal = false) {
        run_shell(tmux() + " send-keys -t 0 " + (literal ? "-l " : "") + shell_quote(keys));
    }

    // Raw bytes, each given as two hexadecimal digits ("ff"), also ones that are not UTF-8.
    void send_bytes(const std::string& hex) { run_shell(tmux() + " send-keys -t 0 -H " + shell_quote(hex)); }

    // The screen's lines; tmux drops the blanks at their ends.
    std::string screen() { return run_shell(tmux() + " capture-pane -p -t 0").out; }

    // Waits (polling, up to a generous bound) until the condition holds; false if it never did.
    static bool wait_for(const std::function<bool()>& condition) {
        for (int i = 0; i < 400; ++i) {
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return condition();
    }

    bool wait_for_screen(const std::string& text) {
        return wait_for([&] { return screen().find(text) != std::string::npos; });
    }

  private:
    std::string tmux() const { return "tmux -L " + socket_; }

    std::string socket_;
    bool started_ = false;
};

}  // namespace quarn::testing
