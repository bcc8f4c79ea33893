#include "platform/standard_streams.hpp"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

namespace quarn::platform {

bool reopen_closed_standard_streams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number: `fd` itself, since the ones below it are open by now.
        const int opened = ::open("/dev/null", O_RDONLY);
        if (opened < 0) return false;
        if (opened != fd) {
            const bool moved = ::dup2(opened, fd) == fd;
            ::close(opened);
            if (!moved) return false;
        }
    }
    return true;
}

}  // namespace quarn::platform
