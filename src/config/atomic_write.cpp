/*
 * Replaces a configuration file by writing the full text to a temporary file in the same folder,
 * syncing and closing it, then renaming it over the target, so a reader finds either the old
 * content or the new. Each temporary name combines the process id with a process-wide atomic
 * counter, so writes in one process never share a name. Every system call goes through a FileOps
 * table, and system_file_ops supplies the real calls by default. persist_accept_invalid_certs
 * reads and parses the file, sets one key, serializes the document and hands the text to the
 * atomic write.
 */
#include "config/atomic_write.hpp"

#include "base/try.hpp"
#include "config/toml_document.hpp"
#include "platform/os_error.hpp"

#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>

namespace quarn::config {

namespace {

// fetch_add hands each write its own value, even across threads; the first write uses 0.
std::atomic<std::uint64_t> write_counter{0};

std::string write_error(int error_number) {
    return "Failed to write config: " + platform::os_error_text(error_number);
}

// Writes every byte; a write interrupted by a signal is repeated.
std::expected<void, std::string> write_all(const FileOps& ops, int fd, std::string_view text) {
    while (!text.empty()) {
        // A write may accept fewer bytes than asked: with 10 bytes left and 6 written,
        // remove_prefix leaves the last 4 for the next pass.
        ssize_t n = ops.write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::unexpected(write_error(errno));
        }
        // A write that accepts nothing makes no progress, so the loop stops instead of spinning
        // forever.
        if (n == 0)
            return std::unexpected(std::string("Failed to write config: failed to write whole buffer"));
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

}  // namespace

const FileOps& system_file_ops() {
    // A function-local static, built once on first use, so the returned reference stays valid for
    // the rest of the program.
    static const FileOps ops{
        [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
        [](int fd) { return ::fsync(fd); },
        [](int fd) { return ::close(fd); },
        [](const char* from, const char* to) { return ::rename(from, to); },
        [](const char* path) { return ::unlink(path); },
    };
    return ops;
}

// Example: target "/home/u/.config/quarn/config.toml", pid 4242 and counter 3 give
// "/home/u/.config/quarn/.config.toml.4242.3.tmp". Keeping it in the target's folder keeps the
// later rename on one file system.
std::filesystem::path temporary_path(const std::filesystem::path& target, long pid, std::uint64_t counter) {
    std::filesystem::path folder = target.parent_path();
    // A bare "config.toml" has no parent, which gives "./.config.toml.<pid>.<counter>.tmp".
    if (folder.empty()) folder = ".";
    // A path ending in a separator has no file name, so the fallback name is used.
    std::string name = target.has_filename() ? target.filename().string() : std::string("config.toml");
    return folder / ("." + name + "." + std::to_string(pid) + "." + std::to_string(counter) + ".tmp");
}

// Reads the counter without taking a value.
std::uint64_t peek_write_counter() { return write_counter.load(); }

std::expected<void, std::string> write_config_atomic(const std::filesystem::path& path, std::string_view text,
                                                     const FileOps& ops) {
    // The counter is taken before any step, so even a failed attempt uses up its value.
    const std::uint64_t counter = write_counter.fetch_add(1);
    const std::filesystem::path temporary = temporary_path(path, static_cast<long>(::getpid()), counter);
    // The pointer stays valid as long as `temporary`, which lives until the function returns.
    const char* temp = temporary.c_str();
    // O_EXCL makes open fail on an existing name rather than reuse it; O_CLOEXEC keeps the
    // descriptor out of child processes.
    constexpr int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
    // Owner-only from the start: the rename carries these rights over to the config file,
    // which holds the API key and the password.
    constexpr mode_t mode = 0600;

    // Callers build the message, including errno, before fail runs, so the unlink here cannot
    // change the reported error; the unlink result is not checked.
    auto fail = [&](std::string message) -> std::expected<void, std::string> {
        ops.unlink(temp);
        return std::unexpected(std::move(message));
    };

    int fd = ops.open(temp, flags, mode);
    // An existing temporary name is removed and the open is tried once more; a second failure goes
    // on to the check below.
    if (fd < 0 && errno == EEXIST) {
        // A leftover of an earlier process that had our process id.
        if (ops.unlink(temp) != 0) return std::unexpected(write_error(errno));
        fd = ops.open(temp, flags, mode);
    }
    if (fd < 0) return fail(write_error(errno));

    // The descriptor is closed before the temporary file is removed, on every failure path.
    if (auto written = write_all(ops, fd, text); !written) {
        ops.close(fd);
        return fail(written.error());
    }
    // fsync puts the bytes on disk before the rename points the name at them; errno is saved
    // because close may change it.
    if (ops.sync(fd) != 0) {
        int error = errno;
        ops.close(fd);
        return fail(write_error(error));
    }
    // close can report a write error that was delayed until then, so its result is checked before
    // renaming.
    if (ops.close(fd) != 0) return fail(write_error(errno));
    // rename replaces the target in one step; if it fails, the target keeps its old content and
    // the temporary file is removed.
    if (ops.rename(temp, path.c_str()) != 0) return fail(write_error(errno));
    return {};
}

std::expected<void, std::string> persist_accept_invalid_certs(const std::filesystem::path& path,
                                                              const std::optional<std::string>& profile) {
    // A missing or unreadable file fails here, so nothing is created.
    QUARN_TRY_MAP_ERROR(const auto text, read_utf8_file(path),
                        [](const std::string& error) { return "Failed to read config: " + error; });
    QUARN_TRY_MAP_ERROR(auto document, parse_toml(text),
                        [](const std::string& error) { return "Failed to parse config: " + error; });

    toml::table* target = &document;
    if (profile) {
        toml::node* profiles = document.get("profiles");
        // insert returns an (iterator, inserted) pair; first->second is the node of the new empty
        // `profiles` table.
        if (profiles == nullptr) profiles = &document.insert("profiles", toml::table{}).first->second;
        // A `profiles` value of another type, such as a string, is reported rather than
        // overwritten.
        if (!profiles->is_table())
            return std::unexpected(std::string("'profiles' key exists but is not a table"));
        toml::node* section = profiles->as_table()->get(*profile);
        if (section == nullptr)
            section = &profiles->as_table()->insert(*profile, toml::table{}).first->second;
        if (!section->is_table()) return std::unexpected(std::string("profile section is not a table"));
        target = section->as_table();
    }
    // insert_or_assign replaces an existing value of any type.
    target->insert_or_assign("accept_invalid_certs", true);

    QUARN_TRY_MAP_ERROR(const auto serialized, serialize_toml(document),
                        [](const std::string& error) { return "Failed to serialize config: " + error; });
    return write_config_atomic(path, serialized);
}

}  // namespace quarn::config
