#include "platform/secret_prompt.hpp"

#include "platform/os_error.hpp"

#include <termios.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <csignal>

namespace quarn::platform {

namespace {

// The mode to put back, shared with the signal handler; written only while the handler is
// not installed, so a plain static is enough.
struct termios saved_mode;

constexpr std::array<int, 4> restored_on = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
std::array<struct sigaction, restored_on.size()> previous_actions;

void restore_and_reraise(int signal_number) {
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_mode);  // async-signal-safe
    for (std::size_t i = 0; i < restored_on.size(); ++i) {
        if (restored_on[i] == signal_number) ::sigaction(signal_number, &previous_actions[i], nullptr);
    }
    ::raise(signal_number);  // delivered with the previous disposition once this handler returns
}

// Installs the handlers on construction and puts back the mode and the handlers on destruction.
class EchoOff {
  public:
    explicit EchoOff(const struct termios& quiet_mode) {
        struct sigaction action {};
        action.sa_handler = restore_and_reraise;
        sigemptyset(&action.sa_mask);
        for (int s : restored_on) sigaddset(&action.sa_mask, s);
        for (std::size_t i = 0; i < restored_on.size(); ++i) {
            ::sigaction(restored_on[i], &action, &previous_actions[i]);
        }
        ok_ = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet_mode) == 0;
        if (!ok_) error_ = errno;
    }
    ~EchoOff() {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_mode);
        for (std::size_t i = 0; i < restored_on.size(); ++i) {
            ::sigaction(restored_on[i], &previous_actions[i], nullptr);
        }
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

    bool ok() const { return ok_; }
    int error() const { return error_; }

  private:
    bool ok_ = false;
    int error_ = 0;
};

}  // namespace

std::expected<std::string, std::string> read_secret_line(std::istream& in) {
    if (::tcgetattr(STDIN_FILENO, &saved_mode) != 0) return std::unexpected(os_error_text(errno));
    struct termios quiet_mode = saved_mode;
    quiet_mode.c_lflag &= static_cast<tcflag_t>(~ECHO);
    quiet_mode.c_lflag |= ECHONL | ICANON;  // line editing stays; Enter still moves the cursor on

    std::string line;
    {
        EchoOff echo_off(quiet_mode);
        if (!echo_off.ok()) return std::unexpected(os_error_text(echo_off.error()));
        errno = 0;
        std::getline(in, line);
    }
    if (in.bad()) return std::unexpected(errno != 0 ? os_error_text(errno) : std::string("read failed"));
    if (in.fail()) {
        if (errno == EINTR) return std::unexpected(os_error_text(EINTR));
        return std::unexpected(std::string("unexpected end of input"));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace quarn::platform
