// Configuration writes: the whole file replaced atomically (a reader sees the old file or the
// new one, never a partial write), and the trusting of a controller's certificate.
#pragma once

#include <sys/types.h>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quarn::config {

// The system calls the atomic write makes, replaceable so tests can make any step fail.
// Each returns what the system call returns and leaves errno set on failure.
struct FileOps {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
    std::function<int(int fd)> sync;
    std::function<int(int fd)> close;
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(const char* path)> unlink;
};

const FileOps& system_file_ops();

// ".{file name}.{pid}.{counter}.tmp" in the target's folder ("." when it has none).
std::filesystem::path temporary_path(const std::filesystem::path& target, long pid, std::uint64_t counter);

// The counter value the next write will use (the counter is process-wide and starts at 0).
std::uint64_t peek_write_counter();

// Replaces the file's content with `text` through a temporary file (created 0600) and a rename.
// Fails with "Failed to write config: {}"; the target is then unchanged and the temporary
// file removed. The folder must exist: none is created.
std::expected<void, std::string> write_config_atomic(const std::filesystem::path& path, std::string_view text,
                                                     const FileOps& ops = system_file_ops());

// Sets accept_invalid_certs = true at the root, or in profiles.<profile>, keeping all other
// values, and rewrites the file atomically. The file must exist.
std::expected<void, std::string> persist_accept_invalid_certs(const std::filesystem::path& path,
                                                              const std::optional<std::string>& profile);

}  // namespace quarn::config
