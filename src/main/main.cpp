// Process entry: gives closed standard descriptors /dev/null, ignores SIGPIPE, builds the
// runtime and runs the main task on this thread until it gives the exit code. A fault that
// escapes the task ends the process with 101.
#include <sys/uio.h>
#include <unistd.h>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "main/run_command.hpp"
#include "main/runtime.hpp"
#include "platform/standard_streams.hpp"
#include "platform/terminal.hpp"

namespace {

constexpr int internal_fault_exit_code = 101;
constexpr int general_error_exit_code = 1;

// One line, written unbuffered and without allocating: this may run while the process is going
// down, or because memory ran out.
void write_fault(const char* text, const char* detail = "") {
    iovec parts[] = {{const_cast<char*>(text), std::strlen(text)},
                     {const_cast<char*>(detail), std::strlen(detail)},
                     {const_cast<char*>("\n"), 1}};
    (void)!::writev(STDERR_FILENO, parts, 3);
}

const char* current_exception_text() {
    try {
        if (auto current = std::current_exception()) std::rethrow_exception(current);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
    return "terminate called without an active exception";
}

// A fault on a worker thread (an exception escaping a spawned task) ends up here.
[[noreturn]] void on_terminate() {
    write_fault("quarn: internal error: ", current_exception_text());
    ::_exit(internal_fault_exit_code);
}

}  // namespace

int main(int argc, char** argv) {
    // First of all: a socket or file that took a closed descriptor 1 or 2 would receive the
    // command's output and error texts.
    if (!quarn::platform::reopen_closed_standard_streams()) {
        write_fault("quarn: cannot open /dev/null in place of a closed standard stream");
        return general_error_exit_code;
    }
    quarn::platform::ignore_sigpipe();
    std::set_terminate(on_terminate);
    std::vector<std::string> args(argv, argv + argc);

    std::optional<quarn::Runtime> runtime;
    try {
        runtime.emplace();
    } catch (const std::exception& e) {
        write_fault("Failed building the Runtime: ", e.what());
        return internal_fault_exit_code;
    }

    int code = 0;
    try {
        code = quarn::run_command(args, *runtime);
    } catch (const std::exception& e) {
        write_fault("quarn: internal error: ", e.what());
        return internal_fault_exit_code;
    }
    runtime->shutdown();
    return code;
}
