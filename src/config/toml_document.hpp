// Reading and writing the configuration file's text as one generic TOML table.
#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <toml++/toml.h>

namespace quarn::config {

// The whole file as text; fails (with the I/O error's text) when it cannot be read or is
// not valid UTF-8.
std::expected<std::string, std::string> read_utf8_file(const std::filesystem::path& path);

// Parses a TOML document; fails with the reader's error text and position.
std::expected<toml::table, std::string> parse_toml(const std::string& text);

// The table as TOML text with a final line break: keys of each table in ascending byte order.
std::expected<std::string, std::string> serialize_toml(const toml::table& table);

}  // namespace quarn::config
