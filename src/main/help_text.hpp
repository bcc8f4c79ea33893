// Help screens, usage lines and parse-error texts, rendered from the command tree.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "main/command_tree.hpp"

namespace quarn::cli {

// `path` runs from the root to the node whose help is wanted (path.front() is the root).
// bin_name is the program name shown in usage lines.
std::string render_help(std::span<const CommandNode* const> path, std::string_view bin_name);

// "quarn clients show [OPTIONS] <MAC>"
std::string usage_line(std::span<const CommandNode* const> path, std::string_view bin_name);

// "error: {message}", the usage line of `path` and the hint to try --help.
std::string render_error(std::string_view message, std::span<const CommandNode* const> path,
                         std::string_view bin_name);

// How an argument is named in messages: "--limit <LIMIT>", "--wired", "<MAC>".
std::string arg_display(const ArgSpec& arg);

}  // namespace quarn::cli
