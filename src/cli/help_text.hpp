// Help screens, usage lines and parse-error texts, rendered from the command table.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/command_row.hpp"

namespace quarn::cli {

// A path of rows from the root (front) to a node (back).
using Path = std::span<const CommandRow* const>;

// The help of the node at the end of `path`; bin_name is the program name shown in usage lines.
std::string render_help(Table table, Path path, std::string_view bin_name);

// "quarn clients show [OPTIONS] <MAC>"
std::string usage_line(Table table, Path path, std::string_view bin_name);

// "error: {message}", the usage line of `path` and the hint to try --help.
std::string render_error(Table table, std::string_view message, Path path, std::string_view bin_name);

// How an argument is named in messages: "--limit <LIMIT>", "--wired", "<MAC>".
std::string arg_display(const ArgSpec& arg);

}  // namespace quarn::cli
