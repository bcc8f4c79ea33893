/*
 * The root row of the command table. Each argument spec binds one option or flag to a
 * GlobalOptions member, which is the struct the parser fills from parsed values. Some options
 * carry an environment variable fallback. Only the options marked global are searched by the
 * parser's find_option below a subcommand, so the rest must come before the first subcommand.
 */
#include "cli/global_options.hpp"

namespace quarn::cli {
namespace {

using G = GlobalOptions;
using VT = ValueType;

// The parser keeps given values in a vector parallel to this array, so the order here is the index
// order. hide_env_value keeps the key's and password's variable values out of help text.
constexpr ArgSpec program_args[] = {
    option<&G::host>("host", "HOST", VT::Text, "Quarn controller host (or set QUARN_HOST env var)",
                     {.env = "QUARN_HOST"}),
    option<&G::api_key>("api-key", "API_KEY", VT::Text, "API key (or set QUARN_API_KEY env var)",
                        {.env = "QUARN_API_KEY", .hide_env_value = true}),
    option<&G::username>("username", "USERNAME", VT::Text,
                         "Username for Protect direct API (or set QUARN_USERNAME env var)",
                         {.env = "QUARN_USERNAME"}),
    option<&G::password>("password", "PASSWORD", VT::Text,
                         "Password for Protect direct API (or set QUARN_PASSWORD env var)",
                         {.env = "QUARN_PASSWORD", .hide_env_value = true}),
    flag<&G::accept_invalid_certs>("accept-invalid-certs",
                                   "Accept invalid TLS certificates from the controller (or set "
                                   "QUARN_ACCEPT_INVALID_CERTS=true)",
                                   {.env = "QUARN_ACCEPT_INVALID_CERTS"}),
    option<&G::profile>("profile", "PROFILE", VT::Text,
                        "Config profile to use (or set QUARN_PROFILE env var)", {.env = "QUARN_PROFILE"}),
    option<&G::output>("output", "OUTPUT", VT::Text, "Output format: auto (TTY detection), text, json",
                       {.short_name = 'o', .default_value = "auto", .global = true}),
    flag<&G::json>("json",
                   "Output as JSON (alias for --output=json, auto-enabled when stdout is not a terminal)",
                   {.hidden = true, .global = true}),
    flag<&G::quiet>("quiet", "Suppress non-data output (summary lines, confirmations)", {.global = true}),
    flag<&G::yes>("yes", "Skip confirmation prompt for destructive commands (required without a TTY)",
                  {.global = true}),
};

}  // namespace

// The empty path marks the root. As a Group, a bare quarn with no arguments prints help, and any
// other run without a subcommand is an error.
const CommandRow program_row{
    .path = "",
    .about = "CLI for Quarn Network controller",
    .args = program_args,
    .kind = NodeKind::Group,
    .version = QUARN_VERSION,
    .options_type = &options_tag<GlobalOptions>,
};

}  // namespace quarn::cli
