#include "cli/completions/install.hpp"

#include "cli/completions/scripts.hpp"
#include "platform/known_folders.hpp"
#include "platform/os_error.hpp"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <ostream>

namespace quarn::config::completions {

namespace {

std::filesystem::path under(const std::optional<std::filesystem::path>& base, const char* relative) {
    return base ? *base / relative : std::filesystem::path(".");
}

// Writes every byte; a write interrupted by a signal is repeated.
bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::filesystem::path install_folder(cli::Shell shell) {
    switch (shell) {
        case cli::Shell::Bash:
            return under(platform::data_folder(), "bash-completion/completions");
        case cli::Shell::Fish:
            return under(platform::config_folder(), "fish/completions");
        case cli::Shell::Zsh:
            return under(platform::home_folder(), ".zsh/completions");
        case cli::Shell::Elvish:
        case cli::Shell::PowerShell:
            break;
    }
    return {};
}

std::filesystem::path install_file_name(cli::Shell shell) {
    switch (shell) {
        case cli::Shell::Bash:
            return "quarn";
        case cli::Shell::Fish:
            return "quarn.fish";
        case cli::Shell::Zsh:
            return "_quarn";
        case cli::Shell::Elvish:
        case cli::Shell::PowerShell:
            break;
    }
    return {};
}

std::expected<void, ExitRequest> install_completions(cli::Shell shell, cli::Table table, std::ostream& err) {
    const std::string name(cli::shell_word(shell));
    const std::filesystem::path folder = install_folder(shell);
    if (folder.empty()) {
        err << "--install is not supported for " << name << ". Use 'completions " << name
            << "' to print to stdout.\n"
            << std::flush;
        return std::unexpected(ExitRequest{1});
    }

    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        err << "Failed to create directory " << folder.string() << ": "
            << platform::os_error_text(error.value()) << "\n"
            << std::flush;
        return std::unexpected(ExitRequest{1});
    }

    const std::filesystem::path file = folder / install_file_name(shell);
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        err << "Failed to create " << file.string() << ": " << platform::os_error_text(errno) << "\n"
            << std::flush;
        return std::unexpected(ExitRequest{1});
    }
    bool written = write_all(fd, completion_script(shell, table));
    int write_error = written ? 0 : errno;
    if (::close(fd) != 0 && written) {
        written = false;
        write_error = errno;
    }
    if (!written) {
        // Never report a script that did not reach the disk as installed.
        err << "Failed to write " << file.string() << ": " << platform::os_error_text(write_error) << "\n"
            << std::flush;
        return std::unexpected(ExitRequest{1});
    }

    err << "Installed " << name << " completions to " << file.string() << "\n";
    if (shell == cli::Shell::Zsh) {
        err << "\nMake sure " << folder.string() << " is in your fpath. Add to ~/.zshrc:\n"
            << "  fpath=(" << folder.string() << "  $fpath)\n"
            << "  autoload -Uz compinit && compinit\n";
    } else {
        err << "\nCompletions will be loaded automatically on next login.\n";
    }
    err << std::flush;
    return {};
}

}  // namespace quarn::config::completions
