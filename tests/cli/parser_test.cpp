/*
 * Runs parse_command_line on the real command table for a long table of command lines, each with
 * an environment and either a check on the parsed result or the expected error kind and a piece of
 * its text. parse installs the environment, adds a program path as argv[0] and parses; sub<T>
 * reads the options record of the chosen command and fails the test when the row stores another
 * type. The remaining tests pin the exact shape of a usage error, that option values do not come
 * back in error text, the order and hidden entries of the top-level help, and how help shows
 * environment values.
 */
#include "cli/parser.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>

#include "commands/clients/clients.hpp"
#include "commands/devices/devices.hpp"
#include "commands/events/events.hpp"
#include "commands/ports/ports.hpp"
#include "commands/protect/protect.hpp"
#include "commands/shared/common_options.hpp"
#include "commands/tools/tool_commands.hpp"
#include "main/command_table.hpp"
#include "main/full_screen.hpp"
#include "support/scoped_env.hpp"

namespace quarn::cli {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using namespace quarn::commands;
using Cli = ParsedCommand;

std::expected<ParsedCommand, ParseError> parse(std::vector<std::string> args,
                                               const std::map<std::string, std::string>& env = {}) {
    // The guard is held across the parse, so the parser sees the variables in env; cases that
    // expect unset globals depend on the empty map leaving no QUARN_ variables visible.
    testing::ScopedQuarnEnv guard(env);
    // The full path is given as argv[0], yet the usage and version texts checked below say just
    // 'quarn'.
    args.insert(args.begin(), "/usr/local/bin/quarn");
    return parse_command_line(command_table(), args);
}

// The options of the chosen command, e.g. sub<ClientsListOptions>(cli); fails the test when
// the command takes another record.
template <class Options>
Options sub(const Cli& cli) {
    // value_or hands back a default-built record after a failed expectation, so the caller's
    // checks still have something to read.
    auto options = cli.options<Options>();
    EXPECT_TRUE(options.has_value()) << cli.row->path;
    return options.value_or(Options{});
}

// The row's path names the chosen command, e.g. 'networks list' for a bare 'networks'.
std::string_view path(const Cli& cli) { return cli.row->path; }

using Check = std::function<void(const Cli&)>;

// Only one of check and text is used: check when error is empty, text when error names the
// expected kind.
struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    std::optional<ParseErrorKind> error;  // none: the parse succeeds
    Check check;                          // on success
    std::string text = {};                // on error: a part of the display text
};

std::string describe(const Case& c) {
    std::string out = "quarn";
    // Each env entry is put in front, so with two variables the one later in map order ends up
    // leftmost; {QUARN_HOST=h} with args {clients} gives QUARN_HOST=h quarn 'clients'.
    for (const auto& [name, value] : c.env) out = name + "=" + value + " " + out;
    for (const std::string& a : c.args) out += " '" + a + "'";
    return out;
}

const std::vector<Case>& cases() {
    using K = ParseErrorKind;
    // Outcomes other than a parsed command come back as a ParseError with a kind: BareGroupHelp
    // for nothing typed or a group named alone, MissingSubcommand once an option follows a group
    // without a subcommand, HelpRequest for --help, -h or help, VersionRequest for --version or -V
    // at the top level only, MissingRequired for an absent positional, and Other for the rest. So
    // '--json clients' prints the group's help while 'clients --json' is an error.
    static const std::vector<Case> table = {
        // Bare groups, missing subcommands, help and version.
        {{}, {}, K::BareGroupHelp, {}, "Usage: quarn [OPTIONS] <COMMAND>"},
        {{}, {{"QUARN_HOST", "h"}}, K::BareGroupHelp, {}, "Commands:"},
        {{"--quiet"}, {}, K::MissingSubcommand, {}, "requires a subcommand"},
        {{"clients"}, {}, K::BareGroupHelp, {}, "Manage clients"},
        {{"--json", "clients"}, {}, K::BareGroupHelp, {}, "Usage: quarn clients"},
        {{"clients", "--json"}, {}, K::MissingSubcommand, {}, "'quarn clients' requires a subcommand"},
        {{"events"}, {}, K::BareGroupHelp, {}, "View controller events"},
        {{"wan"}, {}, K::BareGroupHelp, {}, "List WAN interfaces"},
        {{"protect"}, {}, K::BareGroupHelp, {}, "Manage Protect cameras"},
        {{"protect", "cameras"}, {}, K::BareGroupHelp, {}, "List all Protect cameras"},
        {{"protect", "rtsps", "--yes"}, {}, K::MissingSubcommand, {}, "requires a subcommand"},
        {{"config", "--quiet"}, {}, K::MissingSubcommand, {}, "requires a subcommand"},
        {{"--help"}, {}, K::HelpRequest, {}, "CLI for Quarn Network controller"},
        {{"-h"}, {}, K::HelpRequest, {}, "Usage: quarn [OPTIONS] <COMMAND>"},
        {{"help"}, {}, K::HelpRequest, {}, "Usage: quarn [OPTIONS] <COMMAND>"},
        {{"help", "devices", "list"}, {}, K::HelpRequest, {}, "Usage: quarn devices list [OPTIONS]"},
        {{"clients", "help", "show"}, {}, K::HelpRequest, {}, "Usage: quarn clients show [OPTIONS] <MAC>"},
        {{"help", "top"}, {}, K::HelpRequest, {}, "Usage: quarn tui [OPTIONS]"},
        {{"help", "bogus"}, {}, K::Other, {}, "unrecognized subcommand 'bogus'"},
        {{"devices", "help", "help"}, {}, K::HelpRequest, {}, "Usage: quarn devices [OPTIONS] <COMMAND>"},
        {{"clients", "show", "--help"}, {}, K::HelpRequest, {}, "Show details for a client by MAC address"},
        {{"--version"}, {}, K::VersionRequest, {}, "quarn 0.4.0\n"},
        {{"-V"}, {}, K::VersionRequest, {}, "quarn 0.4.0\n"},
        {{"devices", "--version"}, {}, K::Other, {}, "unexpected argument '--version'"},

        // Global options: anywhere for the four global ones, before the subcommand for the rest.
        {{"-o", "json", "devices", "list"}, {}, {}, [](const Cli& c) { EXPECT_EQ(c.globals.output, "json"); }},
        {{"devices", "list", "-o", "json"}, {}, {}, [](const Cli& c) { EXPECT_EQ(c.globals.output, "json"); }},
        {{"devices", "list", "--output=text"}, {}, {}, [](const Cli& c) { EXPECT_EQ(c.globals.output, "text"); }},
        {{"--output", "xml", "devices", "list"}, {}, {}, [](const Cli& c) { EXPECT_EQ(c.globals.output, "xml"); }},
        {{"devices", "list", "--json", "--quiet", "--yes"}, {}, {},
         [](const Cli& c) {
             // The four global flags may come after the subcommand; output keeps its default
             // 'auto' because --json alone does not change it.
             EXPECT_TRUE(c.globals.json);
             EXPECT_TRUE(c.globals.quiet);
             EXPECT_TRUE(c.globals.yes);
             EXPECT_EQ(c.globals.output, "auto");
         }},
        {{"devices", "list"}, {}, {},
         [](const Cli& c) {
             // With no options every global flag is false and every connection setting unset; this
             // holds only because the empty env map leaves no QUARN_ variables for the fallbacks
             // to find.
             EXPECT_FALSE(c.globals.json || c.globals.quiet || c.globals.yes || c.globals.accept_invalid_certs);
             EXPECT_FALSE(c.globals.host || c.globals.api_key || c.globals.username || c.globals.password || c.globals.profile);
         }},
        {{"devices", "list", "--host", "h"}, {}, K::Other, {}, "unexpected argument '--host' found"},
        {{"--json", "devices", "list", "--json"}, {}, K::Other, {}, "cannot be used multiple times"},
        {{"-o", "json", "devices", "-o", "text", "list"}, {}, K::Other, {}, "cannot be used multiple times"},
        {{"--host", "a", "--host", "b", "clients", "list"}, {}, K::Other, {}, "cannot be used multiple times"},
        {{"--host", "cli", "--api-key", "k", "--username", "u", "--password", "p", "--profile", "home",
          "--accept-invalid-certs", "clients", "list"},
         {},
         {},
         [](const Cli& c) {
             // All connection settings and the certificate flag given before the subcommand are
             // read back as typed; after the subcommand the same options are unexpected arguments,
             // as the --host case above shows.
             EXPECT_EQ(c.globals.host, "cli");
             EXPECT_EQ(c.globals.api_key, "k");
             EXPECT_EQ(c.globals.username, "u");
             EXPECT_EQ(c.globals.password, "p");
             EXPECT_EQ(c.globals.profile, "home");
             EXPECT_TRUE(c.globals.accept_invalid_certs);
         }},

        // Environment fallbacks: the command line wins; an empty variable counts as unset.
        {{"--host", "cli", "clients", "list"}, {{"QUARN_HOST", "env"}}, {},
         [](const Cli& c) { EXPECT_EQ(c.globals.host, "cli"); }},
        {{"clients", "list"},
         {{"QUARN_HOST", "env"}, {"QUARN_API_KEY", "k"}, {"QUARN_USERNAME", "u"}, {"QUARN_PASSWORD", "p"}},
         {},
         [](const Cli& c) {
             // Each of the four settings falls back to its QUARN_ variable. The neighbouring cases
             // add that QUARN_PROFILE works the same way, QUARN_ACCEPT_INVALID_CERTS takes only
             // the exact words true and false, and a variable holding invalid UTF-8 fails the
             // parse unless the command line already gives that setting.
             EXPECT_EQ(c.globals.host, "env");
             EXPECT_EQ(c.globals.api_key, "k");
             EXPECT_EQ(c.globals.username, "u");
             EXPECT_EQ(c.globals.password, "p");
         }},
        {{"clients", "list"}, {{"QUARN_HOST", ""}}, {}, [](const Cli& c) { EXPECT_FALSE(c.globals.host); }},
        {{"--profile", "home", "clients", "list"}, {{"QUARN_PROFILE", "lab"}}, {},
         [](const Cli& c) { EXPECT_EQ(c.globals.profile, "home"); }},
        {{"clients", "list"}, {{"QUARN_PROFILE", "lab"}}, {}, [](const Cli& c) { EXPECT_EQ(c.globals.profile, "lab"); }},
        {{"clients", "list"}, {{"QUARN_ACCEPT_INVALID_CERTS", "true"}}, {},
         [](const Cli& c) { EXPECT_TRUE(c.globals.accept_invalid_certs); }},
        {{"clients", "list"}, {{"QUARN_ACCEPT_INVALID_CERTS", "false"}}, {},
         [](const Cli& c) { EXPECT_FALSE(c.globals.accept_invalid_certs); }},
        {{"clients", "list"}, {{"QUARN_ACCEPT_INVALID_CERTS", "1"}}, K::Other, {},
         "invalid value '1' for '--accept-invalid-certs'"},
        {{"clients", "list"}, {{"QUARN_ACCEPT_INVALID_CERTS", "TRUE"}}, K::Other, {}, "possible values: true, false"},
        {{"clients", "list"}, {{"QUARN_API_KEY", "k\xff"}}, K::Other, {}, "invalid UTF-8 was detected in the value of QUARN_API_KEY"},
        {{"--host", "h", "clients", "list"}, {{"QUARN_HOST", "\xff"}}, {}, [](const Cli& c) { EXPECT_EQ(c.globals.host, "h"); }},

        // Flags take no value and may not repeat.
        {{"clients", "list", "--wired=true"}, {}, K::Other, {}, "unexpected value 'true' for '--wired'"},
        {{"clients", "list", "--wired="}, {}, K::Other, {}, "for '--wired' found"},
        {{"--accept-invalid-certs=false", "clients", "list"}, {}, K::Other, {}, "unexpected value 'false'"},
        {{"clients", "list", "--wired", "--wired"}, {}, K::Other, {}, "'--wired' cannot be used multiple times"},
        {{"clients", "list", "--limit", "1", "--limit", "2"}, {}, K::Other, {},
         "'--limit <LIMIT>' cannot be used multiple times"},
        {{"protect", "cameras", "list", "--full", "--full"}, {}, K::Other, {}, "multiple times"},
        {{"completions", "bash", "--install", "--install"}, {}, K::Other, {}, "multiple times"},

        // Option values: `--name=` is an empty value, `-n=5` and `-n5` the value 5; a value option
        // followed by an option has no value (it never swallows the option).
        {{"clients", "list", "--name=", "--wired"}, {}, {},
         [](const Cli& c) {
             // '--name=' gives an empty string rather than a missing value, and the flag after it
             // is still read. In the cases just above, a flag written with '=' is rejected even
             // with nothing after it, and any option given twice fails, value options included.
             EXPECT_EQ((sub<ClientsListOptions>(c).name), "");
             EXPECT_TRUE((sub<ClientsListOptions>(c).wired));
         }},
        {{"clients", "list", "--name=-x", "--fields", "-"}, {}, {},
         [](const Cli& c) {
             // Text after '=' is kept even when it starts with '-', and a lone '-' as a separate
             // word counts as a value, unlike '--wired' after '--name' in the next case.
             EXPECT_EQ((sub<ClientsListOptions>(c).name), "-x");
             EXPECT_EQ((sub<ClientsListOptions>(c).fields), "-");
         }},
        {{"clients", "list", "--name", "--wired"}, {}, K::Other, {},
         "a value is required for '--name <NAME>' but none was supplied\n\nUsage: quarn clients list"},
        {{"--host", "--api-key", "k", "clients", "list"}, {}, K::Other, {},
         "a value is required for '--host <HOST>' but none was supplied\n\nUsage: quarn [OPTIONS]"},
        {{"clients", "list", "--limit="}, {}, K::Other, {}, "invalid value '' for '--limit <LIMIT>'"},
        {{"clients", "top", "-n=5"}, {}, {}, [](const Cli& c) { EXPECT_EQ((sub<ClientsTopOptions>(c).limit), 5u); }},
        {{"clients", "top", "-n5"}, {}, {}, [](const Cli& c) { EXPECT_EQ((sub<ClientsTopOptions>(c).limit), 5u); }},
        {{"-o=json", "devices", "list"}, {}, {}, [](const Cli& c) { EXPECT_EQ(c.globals.output, "json"); }},
        {{"devices", "list", "-otext"}, {}, {}, [](const Cli& c) { EXPECT_EQ(c.globals.output, "text"); }},
        {{"--output=", "devices", "list"}, {}, {}, [](const Cli& c) { EXPECT_EQ(c.globals.output, ""); }},

        // clients
        {{"clients", "list"}, {}, {},
         [](const Cli& c) {
             // The defaults: both flags off, no name, watch or fields, limit 100 and offset 0. The
             // limit cases that follow accept '+5', 0 and the 64-bit maximum, and reject signs,
             // hex, decimals, letters, empty text and overflow, each with its own message; -n is a
             // limit only under 'clients top', where the default is 10.
             const auto& v = sub<ClientsListOptions>(c);
             EXPECT_FALSE(v.wired || v.wireless);
             EXPECT_FALSE(v.name || v.watch || v.fields);
             EXPECT_EQ(v.limit, 100u);
             EXPECT_EQ(v.offset, 0u);
         }},
        {{"clients", "list", "--wired", "--wireless"}, {}, K::Other, {},
         "'--wired' cannot be used with '--wireless'"},
        {{"clients", "list", "--wireless"}, {}, {}, [](const Cli& c) { EXPECT_TRUE((sub<ClientsListOptions>(c).wireless)); }},
        {{"clients", "list", "-w", "5"}, {}, {}, [](const Cli& c) { EXPECT_EQ((sub<ClientsListOptions>(c).watch), 5u); }},
        {{"clients", "list", "--watch", "0"}, {}, {}, [](const Cli& c) { EXPECT_EQ((sub<ClientsListOptions>(c).watch), 0u); }},
        {{"clients", "list", "--limit", "+5"}, {}, {}, [](const Cli& c) { EXPECT_EQ((sub<ClientsListOptions>(c).limit), 5u); }},
        {{"clients", "list", "--limit", "0"}, {}, {}, [](const Cli& c) { EXPECT_EQ((sub<ClientsListOptions>(c).limit), 0u); }},
        {{"clients", "list", "--limit", "18446744073709551615"}, {}, {},
         [](const Cli& c) { EXPECT_EQ((sub<ClientsListOptions>(c).limit), 18446744073709551615u); }},
        {{"clients", "list", "--limit", "-1"}, {}, K::Other, {}, "--limit"},
        {{"clients", "list", "--limit=-1"}, {}, K::Other, {}, "invalid value '-1' for '--limit <LIMIT>'"},
        {{"clients", "list", "--limit", "0x10"}, {}, K::Other, {}, "invalid value '0x10'"},
        {{"clients", "list", "--limit", "1.5"}, {}, K::Other, {}, "invalid value '1.5'"},
        {{"clients", "list", "--limit", "abc"}, {}, K::Other, {}, "invalid digit found in string"},
        {{"clients", "list", "--limit", "18446744073709551616"}, {}, K::Other, {}, "number too large"},
        {{"clients", "list", "--limit", ""}, {}, K::Other, {}, "cannot parse integer from empty string"},
        {{"clients", "list", "--limit"}, {}, K::Other, {}, "a value is required for '--limit <LIMIT>'"},
        {{"clients", "list", "--offset", "+"}, {}, K::Other, {}, "invalid value '+'"},
        {{"clients", "list", "-n", "3"}, {}, K::Other, {}, "unexpected argument '-n'"},
        {{"clients", "top"}, {}, {}, [](const Cli& c) { EXPECT_EQ((sub<ClientsTopOptions>(c).limit), 10u); }},
        {{"clients", "top", "-n", "3"}, {}, {}, [](const Cli& c) { EXPECT_EQ((sub<ClientsTopOptions>(c).limit), 3u); }},
        {{"clients", "set-fixed-ip", "AA-BB", "not-an-ip", "--name", "Living room"}, {}, {},
         [](const Cli& c) {
             // Positionals are taken in order as MAC then IP and stored verbatim, so 'not-an-ip'
             // passes the parser; an option value containing a space stays one value. Leaving out
             // the IP is a MissingRequired error naming <IP>.
             const auto& v = sub<ClientsSetFixedIpOptions>(c);
             EXPECT_EQ(v.mac, "AA-BB");
             EXPECT_EQ(v.ip, "not-an-ip");
             EXPECT_EQ(v.name, "Living room");
         }},
        {{"clients", "set-fixed-ip", "aa"}, {}, K::MissingRequired, {}, "<IP>"},
        {{"clients", "show"}, {}, K::MissingRequired, {}, "the following required arguments were not provided:\n  <MAC>"},
        {{"clients", "kick", "aa:bb:cc:dd:ee:ff"}, {}, {},
         [](const Cli& c) { EXPECT_EQ((sub<MacOptions>(c).mac), "aa:bb:cc:dd:ee:ff"); }},
        {{"clients", "kick", "a", "b"}, {}, K::Other, {}, "unexpected argument 'b' found"},
        {{"clients", "lst"}, {}, K::Other, {}, "tip: a similar subcommand exists: 'list'"},

        // devices
        {{"devices", "list"}, {}, {},
         [](const Cli& c) {
             // devices list has the same limit and offset defaults as clients list but no --wired
             // option.
             const auto& v = sub<DevicesListOptions>(c);
             EXPECT_FALSE(v.watch || v.fields);
             EXPECT_EQ(v.limit, 100u);
             EXPECT_EQ(v.offset, 0u);
         }},
        {{"devices", "list", "--wired"}, {}, K::Other, {}, "unexpected argument '--wired'"},
        {{"devices", "locate", "--off", "MAC"}, {}, {}, [](const Cli& c) { EXPECT_TRUE((sub<DevicesLocateOptions>(c).off)); }},
        {{"devices", "locate", "MAC"}, {}, {}, [](const Cli& c) { EXPECT_FALSE((sub<DevicesLocateOptions>(c).off)); }},
        {{"devices", "ports", "MAC", "-i", "5"}, {}, {},
         [](const Cli& c) {
             // An option may follow the positional MAC; -i sets the interval and --live stays off.
             const auto& v = sub<DevicesPortsOptions>(c);
             EXPECT_EQ(v.interval, 5u);
             EXPECT_FALSE(v.live);
         }},
        {{"devices", "ports", "--live"}, {}, K::MissingRequired, {}, "<MAC>"},
        {{"devices", "restart", "a", "b"}, {}, K::Other, {}, "unexpected argument 'b'"},

        // networks, port-forwards, events, system, wan
        {{"networks"}, {}, {},
         [](const Cli& c) { EXPECT_EQ(path(c), "networks list"); }},
        {{"networks", "--json"}, {}, {},
         [](const Cli& c) { EXPECT_EQ(path(c), "networks list"); }},
        {{"networks", "list"}, {}, {},
         [](const Cli& c) {
             // Whether 'networks' stands alone, carries --json or names list, it resolves to this
             // same row.
             EXPECT_EQ(path(c), "networks list");
         }},
        {{"networks", "show", "Guest wifi"}, {}, {},
         [](const Cli& c) {
             // A positional with a space inside stays one identifier.
             EXPECT_EQ(path(c), "networks show");
             EXPECT_EQ(sub<IdentifierOptions>(c).identifier, "Guest wifi");
         }},
        {{"networks", "show"}, {}, K::MissingRequired, {}, "<IDENTIFIER>"},
        {{"port-forwards", "show"}, {}, K::MissingRequired, {}, "<IDENTIFIER>"},
        {{"port-forwards", "list", "x"}, {}, K::Other, {}, "unexpected argument 'x'"},
        {{"events", "list"}, {}, {},
         [](const Cli& c) {
             // events list defaults its limit to 10, not the 100 of the list commands above.
             const auto v = sub<EventsListOptions>(c);
             EXPECT_EQ(v.limit, 10u);
             EXPECT_EQ(v.offset, 0u);
             EXPECT_FALSE(v.fields);
         }},
        {{"events", "list", "-n", "5", "--fields", "time,key"}, {}, {},
         [](const Cli& c) {
             // -n is the short limit option here, and --fields keeps its text as given, commas
             // included.
             const auto v = sub<EventsListOptions>(c);
             EXPECT_EQ(v.limit, 5u);
             EXPECT_EQ(v.fields, "time,key");
         }},
        {{"system", "info"}, {}, {},
         [](const Cli& c) {
             // system info takes no arguments; an extra word after system health is refused even
             // when it matches a top-level command name.
             EXPECT_EQ(path(c), "system info");
         }},
        {{"system", "health", "extra"}, {}, K::Other, {}, "unexpected argument 'extra'"},
        {{"wan", "list"}, {}, {}, [](const Cli& c) { EXPECT_EQ(path(c), "wan list"); }},
        {{"system", "health", "clients"}, {}, K::Other, {}, "unexpected argument 'clients'"},

        // ports
        {{"ports", "list"}, {}, {},
         [](const Cli& c) {
             // ports list needs no MAC by default: mac, fields and live are unset, with limit 100,
             // offset 0 and interval 2.
             const auto& v = sub<PortsListOptions>(c);
             EXPECT_FALSE(v.mac || v.fields || v.live);
             EXPECT_EQ(v.limit, 100u);
             EXPECT_EQ(v.offset, 0u);
             EXPECT_EQ(v.interval, 2u);
         }},
        {{"ports", "list", "--interval", "5"}, {}, {}, [](const Cli& c) { EXPECT_EQ((sub<PortsListOptions>(c).interval), 5u); }},
        {{"ports", "list", "--live"}, {}, K::MissingRequired, {}, "<MAC>"},
        {{"ports", "list", "AA:BB", "--live", "-i", "3"}, {}, {},
         [](const Cli& c) {
             // The MAC positional becomes required once --live is given, as the case above fails
             // naming <MAC>; here it is present and -i overrides the interval.
             const auto& v = sub<PortsListOptions>(c);
             EXPECT_EQ(v.mac, "AA:BB");
             EXPECT_TRUE(v.live);
             EXPECT_EQ(v.interval, 3u);
         }},
        {{"ports", "show", "m", "0"}, {}, {}, [](const Cli& c) { EXPECT_EQ((sub<PortOptions>(c).port), 0u); }},
        {{"ports", "show", "m", "+7"}, {}, {}, [](const Cli& c) { EXPECT_EQ((sub<PortOptions>(c).port), 7u); }},
        {{"ports", "show", "m", "4294967295"}, {}, {},
         [](const Cli& c) { EXPECT_EQ((sub<PortOptions>(c).port), 4294967295u); }},
        {{"ports", "show", "m", "4294967296"}, {}, K::Other, {}, "4294967296 is not in 0..=4294967295"},
        {{"ports", "show", "m", "x1"}, {}, K::Other, {}, "invalid value 'x1' for '<PORT>'"},
        {{"ports", "cycle", "m"}, {}, K::MissingRequired, {}, "<PORT>"},
        {{"ports", "find", "my laptop"}, {}, {},
         [](const Cli& c) {
             // The PORT cases just above go through the port parser: 0, '+7' and 4294967295 pass,
             // one more is out of range with a 0..=4294967295 message, and 'x1' is an invalid
             // value. Here the identifier keeps its space and fields stays unset.
             const auto& v = sub<PortsFindOptions>(c);
             EXPECT_EQ(v.identifier, "my laptop");
             EXPECT_FALSE(v.fields);
         }},

        // protect
        {{"protect", "cameras", "show", "--full", "Front door"}, {}, {},
         [](const Cli& c) {
             // --full may come before the camera name it applies to.
             const auto v = sub<CameraShowOptions>(c);
             EXPECT_EQ(v.camera, "Front door");
             EXPECT_TRUE(v.full);
         }},
        {{"protect", "rtsps", "create", "CAM"}, {}, {},
         [](const Cli& c) {
             // Without -q the quality list defaults to the two entries high and medium.
             EXPECT_EQ(path(c), "protect rtsps create");
             const auto v = sub<RtspsQualityOptions>(c);
             EXPECT_EQ(v.quality, (std::vector<std::string>{"high", "medium"}));
         }},
        {{"protect", "rtsps", "create", "CAM", "-q", "low"}, {}, {},
         [](const Cli& c) {
             // A single -q replaces the default list rather than adding to it.
             EXPECT_EQ(sub<RtspsQualityOptions>(c).quality,
                       (std::vector<std::string>{"low"}));
         }},
        {{"protect", "rtsps", "create", "CAM", "--quality", "high,low"}, {}, {},
         [](const Cli& c) {
             // One value is split at commas into separate entries.
             EXPECT_EQ(sub<RtspsQualityOptions>(c).quality,
                       (std::vector<std::string>{"high", "low"}));
         }},
        {{"protect", "rtsps", "delete", "CAM", "-q", "low,package", "-q", "high", "--quality=x,,y"}, {}, {},
         [](const Cli& c) {
             // Repeated -q options and --quality= values join in the order given, and the empty
             // piece between two commas is kept. delete reads the same options record as create.
             // In the next case -q takes only 'high', leaving 'medium' as an extra argument.
             EXPECT_EQ(path(c), "protect rtsps delete");
             EXPECT_EQ(sub<RtspsQualityOptions>(c).quality,
                       (std::vector<std::string>{"low", "package", "high", "x", "", "y"}));
         }},
        {{"protect", "rtsps", "create", "CAM", "-q", "high", "medium"}, {}, K::Other, {},
         "unexpected argument 'medium'"},
        {{"protect", "rtsps", "list"}, {}, K::MissingRequired, {}, "<CAMERA>"},

        // schema, capabilities, completions, config, tui
        {{"schema"}, {}, {}, [](const Cli& c) { EXPECT_EQ(path(c), "schema"); }},
        {{"capabilities", "x"}, {}, K::Other, {}, "unexpected argument 'x'"},
        {{"completions"}, {}, K::MissingRequired, {}, "<SHELL>"},
        {{"completions", "zsh"}, {}, {},
         [](const Cli& c) {
             // The shell positional becomes a cli::Shell value; matching is exact, so 'Bash' and
             // 'sh' are refused, the first with the list of possible values.
             const auto v = sub<CompletionsOptions>(c);
             EXPECT_EQ(v.shell, cli::Shell::Zsh);
             EXPECT_FALSE(v.install);
         }},
        {{"completions", "powershell", "--install"}, {}, {},
         [](const Cli& c) {
             // --install is accepted at parse time for PowerShell too; the refusal comes later
             // from install_completions.
             const auto v = sub<CompletionsOptions>(c);
             EXPECT_EQ(v.shell, cli::Shell::PowerShell);
             EXPECT_TRUE(v.install);
         }},
        {{"completions", "Bash"}, {}, K::Other, {}, "[possible values: bash, elvish, fish, powershell, zsh]"},
        {{"completions", "sh"}, {}, K::Other, {}, "invalid value 'sh' for '<SHELL>'"},
        {{"config", "init"}, {}, {},
         [](const Cli& c) {
             // config init takes no arguments of its own. The tui cases next show that 'top'
             // reaches the same row and options: interval 2 by default, 0 allowed, a decimal
             // refused.
             EXPECT_EQ(path(c), "config init");
         }},
        {{"config", "check", "extra"}, {}, K::Other, {}, "unexpected argument 'extra'"},
        {{"tui"}, {}, {}, [](const Cli& c) { EXPECT_EQ(sub<TuiOptions>(c).interval, 2u); }},
        {{"top"}, {}, {}, [](const Cli& c) { EXPECT_EQ(sub<TuiOptions>(c).interval, 2u); }},
        {{"top", "--interval", "5"}, {}, {}, [](const Cli& c) { EXPECT_EQ(sub<TuiOptions>(c).interval, 5u); }},
        {{"tui", "-i", "0"}, {}, {}, [](const Cli& c) { EXPECT_EQ(sub<TuiOptions>(c).interval, 0u); }},
        {{"tui", "-i", "1.5"}, {}, K::Other, {}, "invalid value '1.5'"},

        // Arguments after `--` are positionals; arguments must be valid UTF-8.
        {{"clients", "show", "--", "--odd"}, {}, {}, [](const Cli& c) { EXPECT_EQ((sub<MacOptions>(c).mac), "--odd"); }},
        {{"clients", "show", "--", "a", "b"}, {}, K::Other, {},
         "unexpected argument 'b' found\n\nUsage: quarn clients show [OPTIONS] <MAC>"},
        {{"schema", "--", "x"}, {}, K::Other, {}, "unexpected argument 'x' found\n\nUsage: quarn schema [OPTIONS]"},
        {{"--", "clients", "list"}, {}, K::Other, {}, "unexpected argument 'clients' found"},
        {{"clients", "--", "list"}, {}, K::Other, {}, "unexpected argument 'list' found"},
        {{"clients", "show", "\xff"}, {}, K::Other, {}, "invalid UTF-8"},
        {{"clients", "show", "caf\xc3\xa9"}, {}, {}, [](const Cli& c) { EXPECT_EQ((sub<MacOptions>(c).mac), "caf\xc3\xa9"); }},
    };
    // The tail cases show that each word after '--' is positional: 'clients show -- --odd' stores
    // '--odd' as the MAC, while a subcommand placed after '--' is an unexpected argument. An
    // argument that is not valid UTF-8 is refused, and the last case's argument is kept byte for
    // byte.
    return table;
}

TEST(ParseCli, TableOfCommandLines) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(describe(c));
        auto result = parse(c.args, c.env);
        if (!c.error) {
            // A failing ASSERT ends the whole test, so later cases are not run after the first one
            // that parses wrongly.
            ASSERT_TRUE(result.has_value()) << result.error().text;
            c.check(*result);
            continue;
        }
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().kind, *c.error) << result.error().text;
        EXPECT_THAT(result.error().text, HasSubstr(c.text));
        // Each error text, help and version included, must end in a newline.
        EXPECT_TRUE(result.error().text.ends_with("\n"));
    }
}

TEST(ParseCli, UsageErrorsShowUsageAndHint) {
    // A usage error is the error line, the row's usage line and a hint, separated by blank lines.
    auto result = parse({"devices", "list", "--host", "h"});
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().text,
              "error: unexpected argument '--host' found\n\n"
              "Usage: quarn devices list [OPTIONS]\n\n"
              "For more information, try '--help'.\n");
}

// A value given after '=' is never repeated in a usage error: it may be the API key or the
// password put after the subcommand by mistake.
TEST(ParseCli, UsageErrorsNeverRepeatAnOptionValue) {
    // Each command line carries a value after '=' or after a value option; the errors differ
    // (unknown option, option after the subcommand, missing value), but none may contain the
    // value. In the last line --host gets no value because the next word is an option, and the
    // word after that must not appear either.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"clients", "list", "--api-key=s3cr3t"},
             {"devices", "list", "--password=s3cr3t"},
             {"--pasword=s3cr3t", "clients", "list"},
             {"clients", "list", "-p=s3cr3t"},
             {"--host", "--api-key", "s3cr3t", "clients", "list"},
         }) {
        auto result = parse(args);
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().kind, ParseErrorKind::Other);
        EXPECT_THAT(result.error().text, Not(HasSubstr("s3cr3t"))) << result.error().text;
    }
}

TEST(ParseCli, HelpListsCommandsInOrderAndHidesAliasAndJson) {
    auto result = parse({"--help"});
    ASSERT_FALSE(result.has_value());
    const std::string& help = result.error().text;
    // Each name must be found at or after the previous match, so the commands must appear in this
    // order; matching '\n  name ' ties a name to the start of an indented listing line.
    std::size_t at = 0;
    for (const char* name : {"clients", "devices", "networks", "ports", "port-forwards", "events", "system",
                             "wan", "protect", "schema", "capabilities", "completions", "config", "tui"}) {
        std::size_t found = help.find(std::string("\n  ") + name + " ", at);
        ASSERT_NE(found, std::string::npos) << name;
        at = found;
    }
    // top must not appear anywhere in the help text, not just in the command list.
    EXPECT_THAT(help, Not(HasSubstr("top")));
    EXPECT_THAT(help, Not(HasSubstr("--json")));
    EXPECT_THAT(help, HasSubstr("-o, --output <OUTPUT>"));
    // The output option is listed with both names and its value name, and its default is shown.
    EXPECT_THAT(help, HasSubstr("[default: auto]"));
}

TEST(ParseCli, HelpShowsEnvValuesButNeverSecrets) {
    auto result = parse(
        {"--help"},
        {{"QUARN_HOST", "ctrl.example"}, {"QUARN_API_KEY", "secret-key"}, {"QUARN_PASSWORD", "secret-pass"}});
    ASSERT_FALSE(result.has_value());
    const std::string& help = result.error().text;
    // The host value is printed, while the API key and password show only the variable name; the
    // last check looks for the part both of their values share.
    EXPECT_THAT(help, HasSubstr("[env: QUARN_HOST=ctrl.example]"));
    EXPECT_THAT(help, HasSubstr("[env: QUARN_API_KEY]"));
    EXPECT_THAT(help, HasSubstr("[env: QUARN_PASSWORD]"));
    EXPECT_THAT(help, Not(HasSubstr("secret")));
}

TEST(ParseCli, PositionalHelpTexts) {
    // port-forwards show lists its positional without a description and networks show with one;
    // the networks group's usage marks COMMAND as optional, matching that a bare networks runs
    // list.
    auto pf = parse({"port-forwards", "show", "--help"});
    ASSERT_FALSE(pf.has_value());
    EXPECT_THAT(pf.error().text, HasSubstr("Arguments:\n  <IDENTIFIER>\n"));
    auto net = parse({"networks", "show", "--help"});
    ASSERT_FALSE(net.has_value());
    EXPECT_THAT(net.error().text, HasSubstr("Network name or controller ID"));
    auto networks = parse({"networks", "--help"});
    ASSERT_FALSE(networks.has_value());
    EXPECT_THAT(networks.error().text,
                HasSubstr("List networks\n\nUsage: quarn networks [OPTIONS] [COMMAND]"));
}

}  // namespace
}  // namespace quarn::cli
