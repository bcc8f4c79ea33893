#include "commands/shared/watch_loop.hpp"

#include <csignal>
#include <cstdlib>
#include <exception>
#include <thread>

#include <unistd.h>

#include "base/try.hpp"
#include "output/print.hpp"
#include "output/text.hpp"
#include "platform/terminal.hpp"

namespace quarn {

namespace {

constexpr char leave_alternate_screen[] = "\x1b[?1049l";

// Async-signal-safe: give the main screen back, restore the default action and re-raise, so
// the process still ends the way the signal asks (exit status, core dump for SIGQUIT). A crash
// signal raised by the faulting instruction comes again, with the default action, on return.
extern "C" void restore_screen_and_reraise(int signal_number) {
    [[maybe_unused]] const ssize_t written =
        ::write(STDOUT_FILENO, leave_alternate_screen, sizeof leave_alternate_screen - 1);
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);  // delivered once this handler returns
}

std::terminate_handler previous_terminate = nullptr;

[[noreturn]] void restore_screen_and_terminate() {
    [[maybe_unused]] const ssize_t written =
        ::write(STDOUT_FILENO, leave_alternate_screen, sizeof leave_alternate_screen - 1);
    if (previous_terminate != nullptr) previous_terminate();
    std::abort();
}

// Interrupts, and the crashes too (on a stack of their own, so a stack overflow still restores),
// and std::terminate: the user's terminal never stays on the alternate screen.
void install_screen_restore() {
    static bool installed = false;
    if (installed) return;
    installed = true;

    static char alternate_stack[64 * 1024];
    stack_t stack{};
    stack.ss_sp = alternate_stack;
    stack.ss_size = sizeof alternate_stack;
    sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_handler = restore_screen_and_reraise;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        sigaction(signal_number, &action, nullptr);
    previous_terminate = std::set_terminate(restore_screen_and_terminate);
}

std::string decimal(std::uint64_t value) { return std::to_string(value); }

// The error's display text keeps its hint lines; each line is made safe for the terminal.
std::string safe_lines(std::string_view text) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        out += sanitize_text(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace

std::string watch_heading(std::uint64_t seconds, std::string_view what) {
    std::string text = "Every ";
    text += decimal(seconds);
    text += "s | ";
    text += what;
    text += " (press Ctrl+C to exit)\n\n";
    return text;
}

std::expected<void, WriteError> run_watch_loop(const WatchLoop& loop) {
    QUARN_TRY_VOID(watch_enter_screen());
    // Only a terminal was switched to the alternate screen; piped output needs no restore. The
    // handlers write to the real standard output, so they are for a real terminal only.
    if (stdout_is_terminal() && platform::stdout_is_terminal()) install_screen_restore();

    const std::string heading = watch_heading(loop.seconds, loop.what);
    for (std::size_t cycle = 0; !loop.max_cycles || cycle < *loop.max_cycles; ++cycle) {
        if (cycle > 0) {
            const std::chrono::seconds pause(loop.seconds);
            if (loop.sleep) {
                loop.sleep(pause);
            } else if (pause.count() > 0) {
                std::this_thread::sleep_for(pause);
            }
        }
        QUARN_TRY_VOID(watch_clear_screen());
        write_stderr(heading);
        QUARN_TRY(const auto failure, loop.refresh());
        if (failure) write_stderr("Error: " + safe_lines(*failure) + "\n");
    }
    return {};
}

}  // namespace quarn
