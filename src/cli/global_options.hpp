// The options of the program itself: the connection options (before the command only) and
// the output options (anywhere), and the root row that declares them.
#pragma once

#include <optional>
#include <string>

#include "cli/command_row.hpp"

namespace quarn::cli {

struct GlobalOptions {
    std::optional<std::string> host;
    std::optional<std::string> api_key;
    std::optional<std::string> username;
    std::optional<std::string> password;
    bool accept_invalid_certs = false;
    std::optional<std::string> profile;
    std::string output = "auto";
    bool json = false;
    bool quiet = false;
    bool yes = false;
};

// The program's own name, in the schema, completion scripts and the version line.
inline constexpr std::string_view program_name = "quarn";

// The root of the command table: the program's name, about text, version and options.
extern const CommandRow program_row;

}  // namespace quarn::cli
