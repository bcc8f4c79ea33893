/*
 * Parses argv against the command table in one pass over the tokens, followed by a fixed series of
 * checks. Options go to take_option, which stores their text in the Level that owns them: the
 * current node, or the root for global options. Words go to take_word, which descends into a
 * subcommand, fills the next positional, or records an extra. parse_command_line then runs the
 * checks in the order a user meets them and returns the first failure as a ParseError with its
 * text already rendered. Help and version requests also come back as ParseErrors of their own
 * kinds. Only when every check passes do values_of and fill_options build the ParsedCommand.
 */
#include "cli/parser.hpp"

#include <algorithm>
#include <cstdlib>

#include "cli/help_text.hpp"
#include "cli/value_types.hpp"
#include "platform/unicode.hpp"

namespace quarn::cli {

// values is parallel to row->args. This returns the first value of the first field-selection
// argument that has one.
std::optional<std::string> ParsedCommand::fields_text() const {
    for (std::size_t i = 0; i < row->args.size(); ++i) {
        if (row->args[i].role == ArgRole::FieldSelection && values[i] && !values[i]->empty()) {
            return values[i]->front();
        }
    }
    return std::nullopt;
}

namespace {

// ---------------------------------------------------------------------------------------
// Messages

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Something that takes the place of an option's value only when it does not look like an
// option itself: "-" alone and negative numbers are values; write `--name=-x` for others.
bool looks_like_option(std::string_view text) {
    // "-", "-5" and "-1.5" are values; "-x" and "--limit" are options.
    return text.size() >= 2 && text[0] == '-' && !is_digit(text[1]);
}

// Levenshtein distance kept in a single row. diagonal holds the previous row's value at j-1 before
// it is overwritten. Example: "stauts" to "status" is 2.
std::size_t edit_distance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The closest candidate within a small distance, for "did you mean" tips.
std::optional<std::string> closest(std::string_view word, const std::vector<std::string>& candidates) {
    std::optional<std::string> best;
    // A candidate must be within max(2, size/3) edits. "--stauts" (8 characters) allows up to 2.
    // Only a strictly smaller distance replaces the best, so on a tie the earlier candidate wins.
    std::size_t best_distance = std::max<std::size_t>(2, word.size() / 3) + 1;
    for (const std::string& candidate : candidates) {
        std::size_t d = edit_distance(word, candidate);
        if (d < best_distance) {
            best_distance = d;
            best = candidate;
        }
    }
    return best;
}

// ---------------------------------------------------------------------------------------
// The walk over the arguments

// One node of the chosen chain: the root, the groups named on the way and the command.
struct Level {
    const CommandRow* row;
    // given is parallel to row->args; each inner vector holds one entry per time the argument was
    // written.
    std::vector<std::vector<std::string>> given;  // per own argument: each occurrence's text
    std::size_t positionals_taken = 0;
    // Used by check_command to tell a bare group from one given only options.
    std::size_t options_given = 0;      // own and global options written on this node
    std::vector<std::string> extras{};  // words and options this node has no place for
};

struct Walk {
    Table table;
    std::string bin_name;
    std::vector<Level> levels{};
    bool help_mode = false;  // after the `help` subcommand: the words are names of nodes
    std::vector<std::string> help_names{};
    // Set by -h/--help written anywhere before --. It is acted on only after the value checks.
    bool help_flag = false;
    bool version_flag = false;

    Level& current() { return levels.back(); }
    Level& root() { return levels.front(); }
    std::vector<const CommandRow*> path() const {
        std::vector<const CommandRow*> out;
        for (const Level& level : levels) out.push_back(level.row);
        return out;
    }
    // The usage line is that of the levels walked so far. check_extras trims levels first so the
    // line matches the node it blames.
    ParseError error(ParseErrorKind kind, std::string_view message) const {
        return {kind, render_error(table, message, path(), bin_name)};
    }
    ParseError error(std::string_view message) const { return error(ParseErrorKind::Other, message); }
};

// Where an option written on the current node is stored: the node's own argument, or one of
// the root's global options (the root holds every occurrence of those).
struct Target {
    Level* level;
    std::size_t index;
    const ArgSpec* arg;
};

// An empty long_name means the option was written with its short letter. The node's own args are
// searched first, so they shadow a global of the same name. In help mode only the root's globals
// match. At the root alone, globals are found among its own args.
std::optional<Target> find_option(Walk& walk, std::string_view long_name, char short_name) {
    auto matches = [&](const ArgSpec& arg) {
        if (arg.positional()) return false;
        return long_name.empty() ? arg.short_name == short_name : arg.long_name == long_name;
    };
    Level& here = walk.current();
    if (!walk.help_mode) {
        for (std::size_t i = 0; i < here.row->args.size(); ++i) {
            if (matches(here.row->args[i])) return Target{&here, i, &here.row->args[i]};
        }
    }
    if (walk.levels.size() > 1 || walk.help_mode) {
        Level& root = walk.root();
        for (std::size_t i = 0; i < root.row->args.size(); ++i) {
            if (root.row->args[i].global && matches(root.row->args[i]))
                return Target{&root, i, &root.row->args[i]};
        }
    }
    return std::nullopt;
}

Level level_of(const CommandRow& row) {
    // One empty occurrence list per argument.
    return Level{&row, std::vector<std::vector<std::string>>(row.args.size())};
}

// Takes one option at args[i] (advancing i past its value); an error ends the parse at once.
std::optional<ParseError> take_option(Walk& walk, std::span<const std::string> args, std::size_t& i) {
    const std::string& token = args[i];
    const bool is_long = token.starts_with("--");
    std::string_view name;
    std::optional<std::string> inline_value;
    // "--name=value" splits at the first '='. A short option takes any characters after its letter
    // as an inline value: "-o=json" and "-ojson" both give "json".
    if (is_long) {
        std::size_t eq = token.find('=');
        name = std::string_view(token).substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
        if (eq != std::string::npos) inline_value = token.substr(eq + 1);
    } else if (token.size() > 2) {
        inline_value = token.substr(token[2] == '=' ? 3 : 2);
    }
    const char letter = is_long ? 0 : token[1];
    // Help is accepted at any depth, even after the help subcommand.
    if (is_long ? name == "help" : letter == 'h') {
        walk.help_flag = true;
        return std::nullopt;
    }
    // --version only counts at the root, before any subcommand or help.
    const bool at_root = walk.levels.size() == 1 && !walk.help_mode;
    if (at_root && (is_long ? name == "version" : letter == 'V')) {
        walk.version_flag = true;
        return std::nullopt;
    }
    // "--=x" has an empty name and so becomes an extra.
    auto target = is_long && name.empty() ? std::nullopt : find_option(walk, name, letter);
    if (!target) {
        // An unknown option is not an error yet. check_extras reports it after --help and
        // --version have had their chance.
        walk.current().extras.push_back(token);
        return std::nullopt;
    }
    // A global option is counted on the node where it was written, even though its text is stored
    // on the root.
    ++walk.current().options_given;
    std::vector<std::string>& occurrences = target->level->given[target->index];
    if (target->arg->is_flag()) {
        occurrences.emplace_back("true");  // a written value is refused after the walk
        return std::nullopt;
    }
    if (!inline_value) {
        // A following word that looks like an option is not taken as the value. "--limit -x" fails
        // here, while "--limit -5" takes -5.
        if (i + 1 >= args.size() || looks_like_option(args[i + 1])) {
            return walk.error("a value is required for '" + arg_display(*target->arg) +
                              "' but none was supplied");
        }
        inline_value = args[++i];
    }
    occurrences.push_back(std::move(*inline_value));
    return std::nullopt;
}

void take_word(Walk& walk, const std::string& word, bool after_marker) {
    if (walk.help_mode) {
        walk.help_names.push_back(word);
        return;
    }
    Level& here = walk.current();
    // After -- words never select a subcommand or help. A word naming a subcommand is never a
    // positional of a node that has subcommands.
    if (!after_marker && has_subcommands(walk.table, *here.row)) {
        if (word == help_subcommand_name) {
            walk.help_mode = true;
            return;
        }
        if (const CommandRow* sub = find_subcommand(walk.table, *here.row, word)) {
            walk.levels.push_back(level_of(*sub));
            return;
        }
    }
    // Positionals fill in declaration order, one word each. Once all are taken, further words
    // become extras.
    std::size_t seen = 0;
    for (std::size_t i = 0; i < here.row->args.size(); ++i) {
        if (!here.row->args[i].positional()) continue;
        if (seen++ == here.positionals_taken) {
            here.given[i].push_back(word);
            ++here.positionals_taken;
            return;
        }
    }
    here.extras.push_back(word);
}

// ---------------------------------------------------------------------------------------
// The checks after the walk, in the order a user meets them

std::string value_message(const ArgSpec& arg, const std::string& value, const std::string& reason) {
    // For shell names the reason goes on its own bracketed line.
    if (arg.type == ValueType::ShellName) {
        return "invalid value '" + value + "' for '" + arg_display(arg) + "'\n  [" + reason + "]";
    }
    return "invalid value '" + value + "' for '" + arg_display(arg) + "': " + reason;
}

// Every written value on every level is checked. The first failure in level, then argument, order
// wins.
std::optional<ParseError> check_values(const Walk& walk) {
    for (const Level& level : walk.levels) {
        for (std::size_t i = 0; i < level.row->args.size(); ++i) {
            const ArgSpec& arg = level.row->args[i];
            if (arg.is_flag()) continue;
            for (const std::string& value : level.given[i]) {
                if (auto ok = check_value(arg.type, value); !ok) {
                    return walk.error(value_message(arg, value, ok.error()));
                }
            }
        }
    }
    return std::nullopt;
}

std::string unexpected_message(const Walk& walk, std::size_t index, const std::string& extra) {
    const Level& level = walk.levels[index];
    // The help node is the group where help was written. Its own options are out of scope there
    // (find_option skips them), so only globals are suggested.
    const bool help_node = walk.help_mode && index + 1 == walk.levels.size();
    if (extra.starts_with("-")) {
        // Only the option's name is shown: a value written after '=' (or attached to a short
        // letter) may be a secret such as `--api-key=...` given after the subcommand.
        std::string name = extra.substr(0, extra.find('='));
        // "-xsecret" is cut to "-x". "-5abc" is kept whole because a digit is not an option
        // letter.
        if (!name.starts_with("--") && name.size() > 2 && !is_digit(name[1])) name.resize(2);
        std::string message = "unexpected argument '" + name + "' found";
        if (name.starts_with("--")) {
            std::vector<std::string> longs;
            auto add = [&](const ArgSpec& arg) {
                if (!arg.long_name.empty() && !arg.hidden) longs.push_back("--" + std::string(arg.long_name));
            };
            if (!help_node) {
                for (const ArgSpec& arg : level.row->args) add(arg);
            }
            // Globals are suggested only where the parser accepts them: below the root or after
            // help.
            if (index > 0 || help_node) {
                for (const ArgSpec* arg : global_args(walk.table)) add(*arg);
            }
            if (auto tip = closest(name, longs))
                message += "\n\n  tip: a similar argument exists: '" + *tip + "'";
        }
        return message;
    }
    // If the node also takes positionals, the word may have been meant as one, so it is not called
    // a subcommand.
    const bool takes_positional = std::ranges::any_of(level.row->args, &ArgSpec::positional);
    if (!help_node && has_subcommands(walk.table, *level.row) && !takes_positional) {
        std::string message = "unrecognized subcommand '" + extra + "'";
        std::vector<std::string> names;
        for (const CommandRow* sub : subcommands(walk.table, *level.row)) names.emplace_back(sub->name());
        if (auto tip = closest(extra, names))
            message += "\n\n  tip: a similar subcommand exists: '" + *tip + "'";
        return message;
    }
    return "unexpected argument '" + extra + "' found";
}

std::optional<ParseError> check_extras(Walk& walk, std::span<const std::string> args) {
    // Any -- in the arguments counts, wherever it stands.
    const bool marked = std::ranges::find(args, "--") != args.end();
    // Levels are checked deepest first, so the error names the deepest node with extras.
    for (std::size_t i = walk.levels.size(); i-- > 0;) {
        const auto& extras = walk.levels[i].extras;
        if (extras.empty()) continue;
        if (marked && !extras.front().starts_with("-")) {
            // After `--` every word is a positional of the chosen command.
            return walk.error("unexpected argument '" + extras.front() + "' found");
        }
        std::string message = unexpected_message(walk, i, extras.front());
        // Trimming levels makes the error's usage line that of the node where the extra was
        // written.
        walk.levels.resize(i + 1);
        return walk.error(message);
    }
    return std::nullopt;
}

// take_option stores "true" for a flag and drops any written value, so the raw tokens are scanned
// again. Tokens after -- are words and are skipped. Example: --quiet=no is refused here.
std::optional<ParseError> check_flag_values(const Walk& walk, std::span<const std::string> args) {
    for (const std::string& token : args) {
        if (token == "--") break;
        if (!token.starts_with("--") || token.find('=') == std::string::npos) continue;
        std::string_view name = std::string_view(token).substr(2, token.find('=') - 2);
        for (const Level& level : walk.levels) {
            for (const ArgSpec& arg : level.row->args) {
                if (arg.is_flag() && arg.long_name == name) {
                    return walk.error("unexpected value '" + token.substr(token.find('=') + 1) + "' for '--" +
                                      std::string(name) + "' found; no more were expected");
                }
            }
        }
    }
    return std::nullopt;
}

// Flags count too: writing a non-repeatable flag twice fails.
std::optional<ParseError> check_repeats(const Walk& walk) {
    for (const Level& level : walk.levels) {
        for (std::size_t i = 0; i < level.row->args.size(); ++i) {
            const ArgSpec& arg = level.row->args[i];
            if (!arg.repeatable() && level.given[i].size() > 1) {
                return walk.error("the argument '" + arg_display(arg) + "' cannot be used multiple times");
            }
        }
    }
    return std::nullopt;
}

// `help [NAME...]`: the help of the named node below the group the `help` belongs to.
ParseError help_subcommand(const Walk& walk) {
    // The walk starts at the group where help was written and descends one name at a time. An
    // unknown name fails, with the usage line of the walked path.
    std::vector<const CommandRow*> path = walk.path();
    for (const std::string& name : walk.help_names) {
        if (name == help_subcommand_name) break;  // `help help`: the help of where it was asked
        const CommandRow* sub = find_subcommand(walk.table, *path.back(), name);
        if (sub == nullptr) return walk.error("unrecognized subcommand '" + name + "'");
        path.push_back(sub);
    }
    return {ParseErrorKind::HelpRequest, render_help(walk.table, path, walk.bin_name)};
}

std::optional<ParseError> check_command(const Walk& walk, std::span<const std::string> args) {
    const Level& leaf = walk.levels.back();
    const CommandRow& node = *leaf.row;
    if (node.kind == NodeKind::Group) {
        // At the root, only an empty command line counts as bare. Below it, a group with no
        // options written on it is bare. So "quarn clients" shows help, while "quarn clients
        // --quiet" reports the missing subcommand.
        const bool bare = walk.levels.size() == 1 ? args.empty() : leaf.options_given == 0;
        if (bare)
            return ParseError{ParseErrorKind::BareGroupHelp,
                              render_help(walk.table, walk.path(), walk.bin_name)};
        std::string shown = walk.bin_name;
        std::string names;
        for (std::size_t i = 1; i < walk.levels.size(); ++i)
            shown += " " + std::string(walk.levels[i].row->name());
        // Each subcommand name is followed by ", ", and the bracket ends with help.
        for (const CommandRow* sub : subcommands(walk.table, node)) names += std::string(sub->name()) + ", ";
        return walk.error(ParseErrorKind::MissingSubcommand,
                          "'" + shown + "' requires a subcommand but one was not provided\n  [subcommands: " +
                              names + "help]");
    }

    auto given = [&](std::string_view id) {
        const ArgSpec* arg = node.find_arg(id);
        // The pointer difference gives the found argument's index into leaf.given.
        return arg != nullptr && !leaf.given[static_cast<std::size_t>(arg - node.args.data())].empty();
    };
    for (std::size_t i = 0; i < node.args.size(); ++i) {
        const ArgSpec& arg = node.args[i];
        // Each argument names at most one conflict. The first given argument whose conflict is
        // also given is reported.
        if (!leaf.given[i].empty() && !arg.conflicts_with.empty() && given(arg.conflicts_with)) {
            return walk.error("the argument '" + arg_display(arg) + "' cannot be used with '" +
                              arg_display(*node.find_arg(arg.conflicts_with)) + "'");
        }
    }
    std::string missing;
    for (std::size_t i = 0; i < node.args.size(); ++i) {
        const ArgSpec& arg = node.args[i];
        // An argument is needed when it is required, or when another given argument names it in
        // needs.
        const bool needed = arg.required || std::ranges::any_of(node.args, [&](const ArgSpec& other) {
                                return other.needs == arg.id && given(other.id);
                            });
        // All missing arguments are collected, one per line, before reporting.
        if (needed && leaf.given[i].empty()) missing += "\n  " + arg_display(arg);
    }
    if (!missing.empty()) {
        return walk.error(ParseErrorKind::MissingRequired,
                          "the following required arguments were not provided:" + missing);
    }
    return std::nullopt;
}

const char* env_value(const ArgSpec& arg) {
    if (arg.env.empty()) return nullptr;
    const char* value = std::getenv(std::string(arg.env).c_str());
    // An empty variable counts as unset.
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// Environment fallbacks that are used must be valid UTF-8, like the arguments; the
// certificate flag's takes true or false only.
std::optional<ParseError> check_environment(const Walk& walk) {
    const Level& root = walk.levels.front();
    for (std::size_t i = 0; i < root.row->args.size(); ++i) {
        const ArgSpec& arg = root.row->args[i];
        const char* env = env_value(arg);
        // A variable is validated only when its fallback is used. If the option was written, the
        // variable is not read.
        if (env == nullptr || !root.given[i].empty()) continue;
        std::string_view value(env);
        if (!platform::is_valid_utf8(value)) {
            return walk.error("invalid UTF-8 was detected in the value of " + std::string(arg.env));
        }
        // Example: QUARN_ACCEPT_INVALID_CERTS=1 fails here.
        if (arg.is_flag() && value != "true" && value != "false") {
            return walk.error("invalid value '" + std::string(value) + "' for '" + arg_display(arg) +
                              "'\n  [possible values: true, false]");
        }
    }
    return std::nullopt;
}

// The values of one node's arguments: given (list options split at ','), else the default;
// flags "true"/"false"; the root's environment fallbacks when not given.
std::vector<ArgValue> values_of(const Level& level, bool root) {
    std::vector<ArgValue> out(level.row->args.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const ArgSpec& arg = level.row->args[i];
        const auto& given = level.given[i];
        if (arg.is_flag()) {
            // A flag always gets exactly one value, "false" or "true".
            out[i] = std::vector<std::string>{given.empty() ? "false" : "true"};
        } else if (!given.empty()) {
            out[i] = given;
        } else if (arg.default_value) {
            out[i] = std::vector<std::string>{std::string(*arg.default_value)};
        }
        // The environment is consulted after the default, so a set variable overrides the default
        // but never a written value.
        if (root && given.empty()) {
            if (const char* env = env_value(arg)) out[i] = std::vector<std::string>{env};
        }
        // Each value of a repeatable argument passes through split_list, and the pieces are kept
        // in order.
        if (out[i] && arg.repeatable()) {
            std::vector<std::string> parts;
            for (const std::string& value : *out[i]) {
                for (std::string& part : split_list(value)) parts.push_back(std::move(part));
            }
            out[i] = std::move(parts);
        }
    }
    return out;
}

std::string program_file_name(std::span<const std::string> argv) {
    // Falls back to program_name when argv is empty, argv[0] is empty, or argv[0] ends in '/'.
    if (argv.empty() || argv.front().empty()) return std::string(program_name);
    const std::string& path = argv.front();
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.empty() ? std::string(program_name) : name;
}

}  // namespace

std::expected<ParsedCommand, ParseError> parse_command_line(Table table, std::span<const std::string> argv) {
    Walk walk{.table = table, .bin_name = program_file_name(argv)};
    walk.levels.push_back(level_of(root_row(table)));
    // argv[0] is the program path, not an argument.
    std::span<const std::string> args = argv.empty() ? argv : argv.subspan(1);

    // Every argument is checked before any parsing, and the error uses the root's usage line.
    if (!std::ranges::all_of(args, [](const std::string& arg) { return platform::is_valid_utf8(arg); })) {
        return std::unexpected(walk.error("invalid UTF-8 was detected in one or more arguments"));
    }

    bool after_marker = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& token = args[i];
        // Only the first -- is a marker. Later ones are ordinary words.
        if (!after_marker && token == "--") {
            after_marker = true;
        } else if (!after_marker && looks_like_option(token)) {
            if (auto error = take_option(walk, args, i)) return std::unexpected(std::move(*error));
        } else {
            take_word(walk, token, after_marker);
        }
    }

    // --version wins over every other outcome, including invalid values and --help.
    if (walk.version_flag) {
        return std::unexpected(
            ParseError{ParseErrorKind::VersionRequest,
                       std::string(program_name) + " " + std::string(root_row(table).version) + "\n"});
    }
    // Invalid values are reported even when --help was also given.
    if (auto error = check_values(walk)) return std::unexpected(std::move(*error));
    // Help shows the node reached, so "quarn clients --help" gives the clients screen.
    if (walk.help_flag) {
        return std::unexpected(
            ParseError{ParseErrorKind::HelpRequest, render_help(table, walk.path(), walk.bin_name)});
    }
    if (auto error = check_extras(walk, args)) return std::unexpected(std::move(*error));
    if (auto error = check_flag_values(walk, args)) return std::unexpected(std::move(*error));
    if (auto error = check_repeats(walk)) return std::unexpected(std::move(*error));
    // The help subcommand is handled after the token checks, so the requirements of the group
    // where it was written do not apply.
    if (walk.help_mode) return std::unexpected(help_subcommand(walk));
    if (auto error = check_command(walk, args)) return std::unexpected(std::move(*error));
    // The environment is checked last, once the command is known to be complete.
    if (auto error = check_environment(walk)) return std::unexpected(std::move(*error));

    ParsedCommand parsed;
    auto globals = values_of(walk.root(), true);
    fill_options(walk.root().row->args, globals, &parsed.globals);
    const Level& leaf = walk.levels.back();
    // For an OptionalGroup, the first subcommand is used, with a fresh level, so its values are
    // defaults only.
    if (leaf.row->kind == NodeKind::OptionalGroup) {
        parsed.row = subcommands(table, *leaf.row).front();
        parsed.values = values_of(level_of(*parsed.row), false);
    } else {
        parsed.row = leaf.row;
        // Environment fallbacks apply here only when the leaf is the root itself.
        parsed.values = values_of(leaf, walk.levels.size() == 1);
    }
    return parsed;
}

}  // namespace quarn::cli
