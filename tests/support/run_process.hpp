// Test helpers that run other programs: run_process (a program with arguments, environment
// changes and standard input; captures standard output, standard error and the exit code),
// run_quarn (the binary of this build in a clean environment) and run_shell (a shell command
// line, standard output and exit status only).
#pragma once

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace quarn::testing {

// Where the program's standard output goes: a pipe; a pseudo-terminal in raw mode (so the
// program sees a terminal and its bytes arrive unchanged); that terminal as standard input
// too, as a full-screen view needs it (then `stdin_text` is not sent); or a pipe nobody
// reads, closed before the program starts (every write fails with EPIPE).
enum class StdoutMode { Pipe, Terminal, TerminalInAndOut, ClosedPipe };

struct ProcessOptions {
    // Changes over the test's own environment: a value sets the variable, nullopt unsets it.
    std::map<std::string, std::optional<std::string>> env{};
    // Start from an empty environment instead (then only `env` is set).
    bool clear_env = false;
    // Written to the program's standard input, which is then closed.
    std::string stdin_text{};
    // Working directory of the program; the test's own when unset.
    std::optional<std::filesystem::path> cwd{};
    StdoutMode stdout_mode = StdoutMode::Pipe;
    // Standard descriptors (0, 1, 2) the program starts without, as after `<&- >&- 2>&-` in a
    // shell; what it would read or write there is lost.
    std::vector<int> closed_descriptors{};
    // A safety net, not an assertion: the program is killed when it runs longer.
    std::chrono::milliseconds timeout{60'000};
    // The program's address space capped at this many KiB (as by `ulimit -v`), so that its
    // allocations fail as on a machine out of memory.
    std::optional<std::size_t> address_space_kib{};
};

struct ProcessResult {
    int exit_code = -1;  // the exit status, or 128 + signal number when killed by a signal
    int signal = 0;      // the signal that ended it, 0 when it exited
    bool timed_out = false;
    bool stdout_terminal = false;  // whether the program's standard output was a terminal
    std::string out;
    std::string err;
};

// `program` is a path; `args` do not include the program name (argv[0] is `program`).
ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const ProcessOptions& options = {});

// The quarn binary of this build with a clean, predictable environment: the QUARN_ variables
// unset, HOME and XDG_CONFIG_HOME pointing to `home` (so no real configuration is read),
// then `options.env` applied on top.
ProcessResult run_quarn(const std::vector<std::string>& args, const std::filesystem::path& home,
                        ProcessOptions options = {});
// The same for another build of quarn at `program`.
ProcessResult run_quarn(const std::string& program, const std::vector<std::string>& args,
                        const std::filesystem::path& home, ProcessOptions options = {});

struct ShellResult {
    std::string out;
    int status = -1;  // exit code, or -1 when the process did not exit normally
};

inline ShellResult run_shell(const std::string& command_line) {
    ShellResult result;
    FILE* pipe = ::popen(command_line.c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), n);
    int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// 'text' quoted for /bin/sh.
inline std::string shell_quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

}  // namespace quarn::testing
