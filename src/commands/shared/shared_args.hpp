// Argument declarations several command rows share (a MAC address, --limit, --fields...),
// each bound to the member of the caller's options record.
#pragma once

#include <string_view>

#include "cli/arg_spec.hpp"

namespace quarn::commands {

// The default help of mac_positional; callers that pass their own help replace it.
inline constexpr std::string_view mac_help =
    "MAC address (any format: aa:bb:cc:dd:ee:ff, aa-bb-cc-dd-ee-ff, aabbccddeeff)";
inline constexpr std::string_view interval_live_help = "Refresh interval in seconds (only with --live)";

// Each builder is a template on `Member`, the options-record member that receives the parsed
// value. That lets one declaration serve every command whose record has such a member.
template <auto Member>
constexpr cli::ArgSpec mac_positional(std::string_view help = mac_help) {
    return cli::positional<Member>("mac", "MAC", cli::ValueType::Text, help);
}

template <auto Member>
constexpr cli::ArgSpec camera_positional() {
    return cli::positional<Member>("camera", "CAMERA", cli::ValueType::Text,
                                   "Camera ID (24-char hex) or name (case-insensitive)");
}

template <auto Member>
constexpr cli::ArgSpec identifier_positional(std::string_view help) {
    return cli::positional<Member>("identifier", "IDENTIFIER", cli::ValueType::Text, help);
}

// Unlike the other positionals, the port is declared with the PortNumber value type rather than
// Text.
template <auto Member>
constexpr cli::ArgSpec port_positional() {
    return cli::positional<Member>("port", "PORT", cli::ValueType::PortNumber,
                                   "Port index (see `quarn ports list <MAC>`)");
}

// The caller gives the default, since list commands differ. The short name and help are optional
// overrides.
template <auto Member>
constexpr cli::ArgSpec limit_option(std::string_view default_value, char short_name = 0,
                                    std::string_view help = "Maximum number of results to return") {
    return cli::option<Member>("limit", "LIMIT", cli::ValueType::Count, help,
                               {.short_name = short_name, .default_value = default_value});
}

// The default is "0", so nothing is skipped unless asked.
template <auto Member>
constexpr cli::ArgSpec offset_option() {
    return cli::option<Member>("offset", "OFFSET", cli::ValueType::Count, "Number of results to skip",
                               {.default_value = "0"});
}

// This is the only builder here that sets a role, FieldSelection. It marks the option that carries
// the --fields selection.
template <auto Member>
constexpr cli::ArgSpec fields_option() {
    return cli::option<Member>("fields", "FIELDS", cli::ValueType::Text,
                               "Comma-separated list of fields to include in output (see `quarn schema`)",
                               {.role = cli::ArgRole::FieldSelection});
}

// There is no default, so the member stays unset when --watch is absent. 'w' is the short name.
template <auto Member>
constexpr cli::ArgSpec watch_option() {
    return cli::option<Member>("watch", "SECONDS", cli::ValueType::Seconds, "Refresh every N seconds",
                               {.short_name = 'w'});
}

// Short name 'i' and a default of "2". The help is the caller's; interval_live_help is one such
// text.
template <auto Member>
constexpr cli::ArgSpec interval_option(std::string_view help) {
    return cli::option<Member>("interval", "INTERVAL", cli::ValueType::Seconds, help,
                               {.short_name = 'i', .default_value = "2"});
}

}  // namespace quarn::commands
