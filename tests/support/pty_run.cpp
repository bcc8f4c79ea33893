/*
 * Runs the quarn binary on a raw pseudo-terminal of 50 rows by 200 columns, with exactly the given
 * environment. It collects everything the program writes until the terminal closes, then reports
 * the exit code, or 128 plus the signal number when a signal ended it.
 */
#include "support/pty_run.hpp"

#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace quarn::testing {

PtyResult run_quarn_in_pty(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    // Built before the fork: the child only calls async-signal-safe functions.
    std::vector<char*> argv{const_cast<char*>(QUARN_BIN)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    int master = -1;
    struct termios raw {};
    // Raw mode turns off output processing, so the captured text is what the program wrote, with
    // "\n" not turned into "\r\n".
    cfmakeraw(&raw);
    struct winsize size {.ws_row = 50, .ws_col = 200, .ws_xpixel = 0, .ws_ypixel = 0};
    const pid_t pid = forkpty(&master, nullptr, &raw, &size);
    // When forkpty fails, a default PtyResult comes back.
    if (pid < 0) return {};
    if (pid == 0) {
        execve(QUARN_BIN, argv.data(), envp.data());
        // Reached only when execve fails; 127 marks a program that could not be started.
        _exit(127);
    }
    PtyResult result;
    char buffer[4096];
    while (true) {
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;  // EIO once the child has closed the terminal
        result.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(master);
    int status = 0;
    waitpid(pid, &status, 0);
    // For example, a child killed by SIGKILL (9) reports 137.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

}  // namespace quarn::testing
