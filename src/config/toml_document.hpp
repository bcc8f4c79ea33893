// Reading and writing the configuration file's text as one generic TOML table.
#pragma once

#include <toml++/toml.h>
#include <cstddef>
#include <expected>
#include <filesystem>
#include <string>

namespace quarn::config {

// The largest configuration file that is read.
inline constexpr std::size_t max_config_file_bytes = 1024 * 1024;

// The whole file as text; fails (with the I/O error's text) when it cannot be read, is not a
// regular file (after following links), is larger than max_config_file_bytes or is not valid
// UTF-8. Never waits for a writer and never reads more than the limit.
std::expected<std::string, std::string> read_utf8_file(const std::filesystem::path& path);

// Parses a TOML document; fails with the reader's error text and position.
std::expected<toml::table, std::string> parse_toml(const std::string& text);

// The table as TOML text with a final line break: keys of each table in ascending byte order.
std::expected<std::string, std::string> serialize_toml(const toml::table& table);

}  // namespace quarn::config
