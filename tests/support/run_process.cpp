/*
 * Starts a program with posix_spawn, giving it pipes for its standard input, output and error, or
 * a raw pseudo-terminal for its output. Its environment is built from the test's own environment
 * plus overrides. One poll loop then feeds stdin_text and drains both output streams until both
 * are closed or the timeout passes, and waitpid then collects the exit status. run_quarn builds a
 * clean base environment, layers the caller's overrides on it, and calls run_process.
 */
#include "support/run_process.hpp"

#include "support/config_home.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

// build_environment reads the test process's own environment through this POSIX global.
extern char** environ;

namespace quarn::testing {
namespace {

// Owns both ends of a pipe, and -1 marks a closed end. O_CLOEXEC keeps the child from inheriting
// the unused ends. The dup2 copies made at spawn do not have that flag, so the program keeps only
// its standard descriptors. If it kept our write ends, our reads would never see end of file.
struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
        read = fds[0];
        write = fds[1];
    }
    ~Pipe() {
        close_read();
        close_write();
    }
    // Safe to call twice. The poll loop uses read == -1 to mean that stream is finished.
    void close_read() {
        if (read >= 0) ::close(read);
        read = -1;
    }
    void close_write() {
        if (write >= 0) ::close(write);
        write = -1;
    }
};

// Replaces the pipe's ends with a pseudo-terminal in raw mode: `write` the program's side,
// `read` ours (which reads EIO once the program's side is closed everywhere).
void use_terminal(Pipe& out) {
    // Raw mode on the program's side turns off output processing such as "\n" to "\r\n"
    // translation, so result.out holds exactly the bytes written.
    out.close_read();
    out.close_write();
    if (::openpty(&out.read, &out.write, nullptr, nullptr, nullptr) != 0) {
        throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
    }
    ::fcntl(out.read, F_SETFD, FD_CLOEXEC);
    ::fcntl(out.write, F_SETFD, FD_CLOEXEC);
    termios mode{};
    ::tcgetattr(out.write, &mode);
    ::cfmakeraw(&mode);
    ::tcsetattr(out.write, TCSANOW, &mode);
}

// The std::map both drops duplicate names and sorts the result by name. Entries without '=' are
// skipped. Overrides are applied last, and a nullopt erases the variable even when clear_env is
// set.
std::vector<std::string> build_environment(const ProcessOptions& options) {
    std::map<std::string, std::string> vars;
    if (!options.clear_env) {
        for (char** entry = environ; *entry != nullptr; ++entry) {
            std::string text(*entry);
            auto eq = text.find('=');
            if (eq != std::string::npos) vars[text.substr(0, eq)] = text.substr(eq + 1);
        }
    }
    for (const auto& [name, value] : options.env) {
        if (value) {
            vars[name] = *value;
        } else {
            vars.erase(name);
        }
    }
    std::vector<std::string> out;
    for (const auto& [name, value] : vars) out.push_back(name + "=" + value);
    return out;
}

// The pointers point into `texts`, which must outlive their use by posix_spawn. The trailing
// nullptr ends the array as exec requires.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& text : texts) out.push_back(text.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const ProcessOptions& options) {
    // A program that exits before reading all of its input must not kill the test with SIGPIPE.
    static const bool sigpipe_ignored = (::signal(SIGPIPE, SIG_IGN), true);
    (void)sigpipe_ignored;
    Pipe in, out, err;
    const bool terminal_input = options.stdout_mode == StdoutMode::TerminalInAndOut;
    // Only standard output becomes a terminal. Standard error stays a pipe.
    if (options.stdout_mode == StdoutMode::Terminal || terminal_input) use_terminal(out);
    // With no reader left before the spawn, every write the program makes to standard output
    // fails.
    if (options.stdout_mode == StdoutMode::ClosedPipe) out.close_read();
    std::vector<std::string> argv_texts{program};
    // For example, with a cap of 524288, argv becomes: /bin/sh -c 'ulimit -v 524288 && exec "$0"
    // "$@"' program args…, where "$0" is the program and "$@" its arguments.
    if (options.address_space_kib) {
        // The shell caps itself, then becomes the program.
        argv_texts = {"/bin/sh", "-c",
                      "ulimit -v " + std::to_string(*options.address_space_kib) + R"( && exec "$0" "$@")",
                      program};
    }
    argv_texts.insert(argv_texts.end(), args.begin(), args.end());
    std::vector<std::string> env_texts = build_environment(options);
    std::vector<char*> argv = pointers(argv_texts);
    std::vector<char*> envp = pointers(env_texts);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // For TerminalInAndOut, standard input is the same terminal as standard output.
    posix_spawn_file_actions_adddup2(&actions, terminal_input ? out.write : in.read, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.write, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.write, STDERR_FILENO);
    // These close actions are added after the dup2 actions, so closing 0, 1 or 2 undoes the
    // matching dup2.
    for (int fd : options.closed_descriptors) posix_spawn_file_actions_addclose(&actions, fd);
    std::string cwd = options.cwd ? options.cwd->string() : std::string();
    if (options.cwd) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());

    pid_t pid = 0;
    int spawned =
        ::posix_spawn(&pid, argv_texts.front().c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself rather than setting errno.
    if (spawned != 0) throw std::runtime_error("cannot start " + program + ": " + std::strerror(spawned));

    ProcessResult result;
    // Checked on the parent's copy of the program's output descriptor, before that copy is closed
    // below.
    result.stdout_terminal = ::isatty(out.write) == 1;
    // The parent must drop the program's ends. Otherwise reads would never see end of file (or EIO
    // on the terminal).
    in.close_read();
    out.close_write();
    err.close_write();

    std::size_t written = 0;
    // If there is no input, or the input is the terminal, stdin is closed at once so the program
    // reads end of file straight away.
    if (options.stdin_text.empty() || terminal_input) in.close_write();
    auto deadline = std::chrono::steady_clock::now() + options.timeout;
    char buffer[65536];
    // The loop ends when both output streams are closed. Writing stdin is interleaved with reading
    // so that neither side blocks on a full pipe.
    while (out.read >= 0 || err.read >= 0) {
        std::vector<pollfd> fds;
        if (out.read >= 0) fds.push_back({out.read, POLLIN, 0});
        if (err.read >= 0) fds.push_back({err.read, POLLIN, 0});
        if (in.write >= 0) fds.push_back({in.write, POLLOUT, 0});
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        // A timed-out program is killed here and then reaped by waitpid below. It reports signal 9
        // and exit code 137.
        if (left.count() <= 0) {
            ::kill(pid, SIGKILL);
            result.timed_out = true;
            break;
        }
        int ready = ::poll(fds.data(), fds.size(), static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) break;
        for (const pollfd& p : fds) {
            if (p.revents == 0) continue;
            if (p.fd == in.write) {
                ssize_t n = ::write(in.write, options.stdin_text.data() + written,
                                    options.stdin_text.size() - written);
                if (n > 0) written += static_cast<std::size_t>(n);
                // Short writes advance `written`. A write error, such as EPIPE when the program
                // has closed its input, stops further input.
                if (n < 0 || written == options.stdin_text.size()) in.close_write();
                continue;
            }
            // A return of 0 (pipe end of file) or an error (EIO once the terminal's other side is
            // gone) closes that stream.
            ssize_t n = ::read(p.fd, buffer, sizeof buffer);
            if (n > 0) {
                (p.fd == out.read ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                (p.fd == out.read ? out : err).close_read();
            }
        }
    }
    in.close_write();

    int status = 0;
    // Retried on EINTR so the child is always reaped.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (WIFEXITED(status)) {
        result.exit_code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
        // This follows the shell convention, so SIGKILL (9) becomes 137.
        result.exit_code = 128 + result.signal;
    }
    return result;
}

ProcessResult run_quarn(const std::vector<std::string>& args, const std::filesystem::path& home,
                        ProcessOptions options) {
    return run_quarn(QUARN_BIN, args, home, std::move(options));
}

ProcessResult run_quarn(const std::string& program, const std::vector<std::string>& args,
                        const std::filesystem::path& home, ProcessOptions options) {
    // The caller's options.env entries override the clean base. Because entries are copied as
    // optionals, a nullopt override unsets a base variable.
    Environment env = clean_environment(home, home / ".config");
    for (auto& [name, value] : options.env) env[name] = value;
    options.env = std::move(env);
    return run_process(program, args, options);
}

}  // namespace quarn::testing
