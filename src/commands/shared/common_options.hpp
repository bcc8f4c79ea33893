// Options records shared by several commands: none at all, one MAC address, one identifier.
#pragma once

#include <string>

namespace quarn::commands {

struct NoOptions {};

struct MacOptions {
    std::string mac;
};

struct IdentifierOptions {
    std::string identifier;
};

}  // namespace quarn::commands
