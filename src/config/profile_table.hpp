// One profile's settings read from a parsed TOML table: the configuration file's root or a
// table under `profiles`. Kept apart from config_file.hpp so its readers need no TOML parser.
#pragma once

#include <toml++/toml.h>

#include "config/config_file.hpp"

namespace quarn::config {

// The five keys of one table; a key of another type than expected counts as missing.
ProfileSettings read_profile_table(const toml::table& table);

}  // namespace quarn::config
