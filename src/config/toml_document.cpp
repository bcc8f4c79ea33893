/*
 * Reads the configuration file into checked UTF-8 text, parses that text into a TOML table and
 * formats a table back into text. Each step reports failure as a message string in std::expected
 * rather than throwing. The reader keeps one descriptor from open to close, and both the parser
 * and the formatter catch the library's exceptions.
 */
#include "config/toml_document.hpp"

#include "platform/os_error.hpp"
#include "platform/unicode.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <sstream>

namespace quarn::config {

namespace {

constexpr const char* too_large = "file is larger than 1 MiB";

}  // namespace

std::expected<std::string, std::string> read_utf8_file(const std::filesystem::path& path) {
    // Non-blocking, so that opening a named pipe with no writer returns at once; the type and
    // size are checked on the opened descriptor, so the file cannot change in between.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::unexpected(platform::os_error_text(errno));
    // Every failure after a successful open goes through this lambda so the descriptor is closed
    // on each error path; the success path closes it after the loop.
    const auto fail = [fd](std::string text) {
        ::close(fd);
        return std::unexpected(std::move(text));
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(platform::os_error_text(errno));
    // A directory is reported with EISDIR's system text rather than the generic message below, so
    // it reads like an ordinary I/O error.
    if (S_ISDIR(info.st_mode)) return fail(platform::os_error_text(EISDIR));
    if (!S_ISREG(info.st_mode)) return fail("not a regular file");
    // Rejects an oversized file before any byte is read: st_size 1048577 is refused, 1048576
    // passes.
    if (info.st_size > static_cast<off_t>(max_config_file_bytes)) return fail(too_large);
    std::string text;
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // A read interrupted by a signal is retried rather than reported as a failure.
            if (errno == EINTR) continue;
            return fail(platform::os_error_text(errno));
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // A file that grows while it is read.
        if (text.size() > max_config_file_bytes) return fail(too_large);
    }
    ::close(fd);
    // Checked once on the complete text, since a multi-byte sequence can straddle two 8192-byte
    // reads.
    if (!platform::is_valid_utf8(text))
        return std::unexpected(std::string("stream did not contain valid UTF-8"));
    return text;
}

std::expected<toml::table, std::string> parse_toml(const std::string& text) {
    try {
        return toml::parse(text);
    } catch (const toml::parse_error& error) {
        std::ostringstream message;
        // The position is the start of the source region the parser flagged.
        message << error.description() << " at line " << error.source().begin.line << " column "
                << error.source().begin.column;
        return std::unexpected(message.str());
    }
}

std::expected<std::string, std::string> serialize_toml(const toml::table& table) {
    try {
        std::ostringstream out;
        // Literal strings are turned off and unescaped Unicode allowed, so strings are written in
        // double quotes with non-ASCII characters kept as they are.
        out << toml::toml_formatter(
            table, (toml::toml_formatter::default_flags & ~toml::format_flags::allow_literal_strings) |
                       toml::format_flags::allow_unicode_strings);
        std::string text = out.str();
        // Guarantees the final line break; an empty result stays empty.
        if (!text.empty() && text.back() != '\n') text.push_back('\n');
        return text;
    } catch (const std::exception& error) {
        return std::unexpected(std::string(error.what()));
    }
}

}  // namespace quarn::config
