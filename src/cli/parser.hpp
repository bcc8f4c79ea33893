// The command-line parser: turns the process arguments into the chosen row with its parsed
// values and the program's global options, or into a ParseError that carries its kind and
// the text to show. It reads only the rows of the table; it never prints and never ends the
// process; the main task decides what to do with each kind.
#pragma once

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/command_row.hpp"
#include "cli/global_options.hpp"

namespace quarn::cli {

enum class ParseErrorKind {
    HelpRequest,        // -h, --help or `help`: the help text belongs on stdout, exit 0
    VersionRequest,     // -V, --version: "quarn 0.4.0"
    BareGroupHelp,      // no arguments at all, or a group given with nothing after it
    MissingRequired,    // a required argument is missing
    MissingSubcommand,  // a group given options but no subcommand
    Other,              // unknown option, invalid value, conflict, repeated option, bad UTF-8...
};

struct ParseError {
    ParseErrorKind kind;
    std::string text;  // ready for display, ends with a line break
};

struct ParsedCommand {
    GlobalOptions globals;
    const CommandRow* row = nullptr;  // the leaf to run (`networks` alone: its first subcommand)
    std::vector<ArgValue> values;     // one per row->args, in order

    // The command's options record, when the row takes `Options`.
    template <class Options>
    std::optional<Options> options() const {
        return read_options<Options>(*row, values);
    }
    // The text of the row's --fields option, when it has one and it was given.
    std::optional<std::string> fields_text() const;
};

// Parses argv (argv[0] is the program path; its file name is shown in usage lines) against
// the table. The environment variables of the root's options are read during the call.
std::expected<ParsedCommand, ParseError> parse_command_line(Table table, std::span<const std::string> argv);

}  // namespace quarn::cli
