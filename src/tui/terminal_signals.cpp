#include "tui/terminal_signals.hpp"

#include <unistd.h>
#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <exception>
#include <mutex>

namespace quarn::tui {
namespace {

constexpr std::array<int, 9> caught_signals{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                            SIGBUS, SIGFPE,  SIGILL, SIGABRT};

termios saved_modes{};
char leave_bytes[256];
std::size_t leave_length = 0;
std::atomic<bool> armed{false};
struct sigaction previous[NSIG];
bool replaced[NSIG];

std::terminate_handler previous_terminate = nullptr;
std::once_flag terminate_once;
std::once_flag stack_once;

// Async-signal-safe: tcsetattr and write only; runs once however many ways out meet.
void restore_now() {
    if (!armed.exchange(false)) return;
    (void)::tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
    std::size_t done = 0;
    while (done < leave_length) {
        const ssize_t n = ::write(STDOUT_FILENO, leave_bytes + done, leave_length - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
}

extern "C" void on_signal(int signal_number) {
    restore_now();
    // The earlier handling of the signal takes over; re-raised, it is delivered as soon as
    // this handler returns.
    (void)::sigaction(signal_number, &previous[signal_number], nullptr);
    replaced[signal_number] = false;
    (void)::raise(signal_number);
}

void on_terminate() {
    restore_now();
    if (previous_terminate != nullptr) previous_terminate();
    std::abort();
}

void install_alternate_stack() {
    static char stack[64 * 1024];
    stack_t alternate{};
    alternate.ss_sp = stack;
    alternate.ss_size = sizeof stack;
    (void)::sigaltstack(&alternate, nullptr);
}

}  // namespace

void arm_emergency_restore(const termios& saved, std::string_view leave) {
    std::call_once(stack_once, install_alternate_stack);
    std::call_once(terminate_once, [] { previous_terminate = std::set_terminate(on_terminate); });
    saved_modes = saved;
    leave_length = std::min(leave.size(), sizeof leave_bytes);
    std::memcpy(leave_bytes, leave.data(), leave_length);
    armed = true;
    for (int signal_number : caught_signals) {
        if (replaced[signal_number]) continue;  // armed already: only the bytes change
        struct sigaction current {};
        if (::sigaction(signal_number, nullptr, &current) != 0) continue;
        if (current.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = on_signal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_ONSTACK;
        if (::sigaction(signal_number, &action, &previous[signal_number]) == 0)
            replaced[signal_number] = true;
    }
}

void disarm_emergency_restore() {
    armed = false;
    for (int signal_number : caught_signals) {
        if (!replaced[signal_number]) continue;
        (void)::sigaction(signal_number, &previous[signal_number], nullptr);
        replaced[signal_number] = false;
    }
}

}  // namespace quarn::tui
