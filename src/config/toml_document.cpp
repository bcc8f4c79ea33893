#include "config/toml_document.hpp"

#include "platform/os_error.hpp"
#include "platform/unicode.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sstream>
#include <unistd.h>

namespace quarn::config {

std::expected<std::string, std::string> read_utf8_file(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::unexpected(platform::os_error_text(errno));
    std::string text;
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd);
            return std::unexpected(platform::os_error_text(error));
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!platform::is_valid_utf8(text)) return std::unexpected(std::string("stream did not contain valid UTF-8"));
    return text;
}

std::expected<toml::table, std::string> parse_toml(const std::string& text) {
    try {
        return toml::parse(text);
    } catch (const toml::parse_error& error) {
        std::ostringstream message;
        message << error.description() << " at line " << error.source().begin.line << " column "
                << error.source().begin.column;
        return std::unexpected(message.str());
    }
}

std::expected<std::string, std::string> serialize_toml(const toml::table& table) {
    try {
        std::ostringstream out;
        out << toml::toml_formatter(table, (toml::toml_formatter::default_flags & ~toml::format_flags::allow_literal_strings) |
                                                   toml::format_flags::allow_unicode_strings);
        std::string text = out.str();
        if (!text.empty() && text.back() != '\n') text.push_back('\n');
        return text;
    } catch (const std::exception& error) {
        return std::unexpected(std::string(error.what()));
    }
}

}  // namespace quarn::config
