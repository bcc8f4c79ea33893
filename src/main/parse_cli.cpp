/*
 * Turns the argument vector into a typed Cli. The command tree is mirrored into a CLI11 app, and
 * the arguments are rewritten so CLI11 reads option values the way users expect. After CLI11
 * parses them, the rules it does not apply are checked here. The chosen chain of CLI11 apps maps
 * back to command nodes through the Parser's bindings. That chain becomes a tree of Matches, one
 * per chosen node, which the typed readers consume with take, so each value is read once. Help,
 * version and every failure come back as a ParseError that carries its rendered text.
 */
#include "main/parse_cli.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "main/help_text.hpp"
#include "main/value_types.hpp"
#include "platform/unicode.hpp"

namespace quarn::cli {

// ---------------------------------------------------------------------------------------
// Matches

void Matches::set_subcommand(std::string name, Matches matches) {
    // A Matches holds at most one subcommand, so a second call replaces the first. The child sits
    // behind a unique_ptr because a type cannot contain itself by value.
    subcommand_name_ = std::move(name);
    subcommand_ = std::make_unique<Matches>(std::move(matches));
}

// Moves the subcommand out and clears it, so a second call returns nullopt.
std::optional<std::pair<std::string, Matches>> Matches::take_subcommand() {
    if (!subcommand_) return std::nullopt;
    auto out = std::make_pair(std::move(subcommand_name_), std::move(*subcommand_));
    subcommand_.reset();
    return out;
}

// The entry is erased as it is returned, so a second take of the same id yields nullopt, which
// req_text reports as a missing value.
std::optional<std::vector<std::string>> Matches::take(std::string_view id) {
    auto it = values_.find(id);
    if (it == values_.end()) return std::nullopt;
    auto values = std::move(it->second);
    values_.erase(it);
    return values;
}

namespace {

// ---------------------------------------------------------------------------------------
// The CLI11 parser, built from the command tree.
//
// CLI11 does the matching: nested subcommands, long/short options, `--opt=value`, values
// taken from the next argument, positionals in order, -h/--help and -V/--version. What it
// cannot do the way quarn needs is done here beside it, after its parse:
//  - values are checked by our strict value types (validators), defaults applied by us;
//  - global options are declared on every node and their occurrences summed, so a repeat
//    anywhere is refused, while root-only options stay unknown after a subcommand;
//  - every node takes at most one subcommand (no chaining); the required-subcommand and
//    help-when-bare checks, required positionals, conflicts and requirements are ours, so
//    each failure gets the right kind and a clear message;
//  - a flag never takes a value: CLI11 accepts `--flag=true`, we refuse it;
//  - environment fallbacks are read by us (true/false only for the certificate flag);
//  - the `help` subcommand is a node with a free list of names that we resolve.

struct OptionBinding {
    // The table entry this option was declared from. Its id, flags and display are what every
    // later check and message uses, never CLI11's own names.
    const ArgSpec* arg;
    CLI::Option* option;
};

// There is one binding per CLI11 app, keyed by the app's address in Parser::bindings. A `help` app
// gets one too, pointing at its group's node so help_subcommand can resolve names from there.
struct NodeBinding {
    const CommandNode* node = nullptr;  // for a `help` node: the node it belongs to
    bool help_node = false;
    std::vector<OptionBinding> own;      // the node's own arguments
    std::vector<OptionBinding> globals;  // the root's global options declared on this node
    CLI::Option* help_names = nullptr;   // the `help` node's list of names
};

// Records the first value a validator rejected, so parse_cli can report it in place of CLI11's own
// error text.
struct ValueFailure {
    std::string value;
    const ArgSpec* arg;
    std::string reason;
};

// Each validator captures a reference to its Parser, so the Parser must keep its address.
// build_parser therefore hands it out in a unique_ptr.
struct Parser {
    CLI::App app;
    std::map<const CLI::App*, NodeBinding> bindings;
    std::optional<ValueFailure> value_failure;
};

// A positional is named by its id alone. An option is named as short and long, e.g. short 'n' with
// long 'name' gives "-n,--name", and one without a short letter gives only "--name".
std::string cli11_names(const ArgSpec& arg) {
    if (arg.positional()) return arg.id;
    std::string names;
    if (arg.short_name != 0) names = std::string("-") + arg.short_name + ",";
    return names + "--" + arg.long_name;
}

// Flags get neither a validator nor a repeat policy. Value options keep every occurrence, so
// check_after_parse can count the repeats, and each value is passed through check_value.
OptionBinding add_arg(Parser& parser, CLI::App& app, const ArgSpec& arg) {
    CLI::Option* option = nullptr;
    if (arg.is_flag()) {
        option = app.add_flag(cli11_names(arg), arg.help);
    } else {
        option = app.add_option(cli11_names(arg), arg.help);
        // Repeats are counted and refused by us, with our own message.
        option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        const ArgSpec* checked = &arg;
        option->check(CLI::Validator(
            [&parser, checked](std::string& value) -> std::string {
                auto ok = check_value(checked->type, value);
                if (ok) return {};
                // Only the first rejection is kept. The ParseError handler in parse_cli builds the
                // shown message from it, whatever CLI11 throws.
                if (!parser.value_failure) parser.value_failure = ValueFailure{value, checked, ok.error()};
                return ok.error();
            },
            "", ""));
    }
    return {&arg, option};
}

// Declares a node's arguments and subcommands on its app, recursing down the tree. Each non-root
// node also redeclares every global option of the root, so such an option is accepted after a
// subcommand and its occurrences can be summed across the chain.
void build_node(Parser& parser, CLI::App& app, const CommandNode& node, const CommandNode& root) {
    NodeBinding& binding = parser.bindings[&app];
    binding.node = &node;
    // At most one subcommand per node, which stops chaining. Zero is allowed because
    // check_after_parse makes the missing-subcommand check with its own kind and message.
    app.require_subcommand(0, 1);
    for (const ArgSpec& arg : node.args) binding.own.push_back(add_arg(parser, app, arg));
    // The root's globals are already among its own args, so they are redeclared only below it.
    if (&node != &root) {
        for (const ArgSpec* arg : global_args(root)) binding.globals.push_back(add_arg(parser, app, *arg));
    }
    for (const CommandNode& sub_node : node.subcommands) {
        CLI::App* sub = app.add_subcommand(sub_node.name, sub_node.about);
        for (const std::string& alias : sub_node.aliases) sub->alias(alias);
        build_node(parser, *sub, sub_node, root);
    }
    // Only groups get a `help` subcommand. It accepts no subcommand of its own but takes a free
    // list of words, which help_subcommand resolves after the parse.
    if (!node.subcommands.empty()) {
        CLI::App* help = app.add_subcommand(std::string(help_subcommand_name),
                                            std::string(help_subcommand_about));
        help->require_subcommand(0, 0);
        NodeBinding& help_binding = parser.bindings[help];
        help_binding.node = &node;
        help_binding.help_node = true;
        help_binding.help_names =
            help->add_option("command")->expected(0, -1)->allow_extra_args();
        for (const ArgSpec* arg : global_args(root)) {
            help_binding.globals.push_back(add_arg(parser, *help, *arg));
        }
    }
}

// -h/--help and -V/--version are CLI11 flags that end the parse by throwing CallForHelp or
// CallForVersion. The version text is the root's name, a space and its version.
std::unique_ptr<Parser> build_parser(const CommandNode& root) {
    auto parser = std::make_unique<Parser>();
    CLI::App& app = parser->app;
    app.name(root.name);
    app.description(root.about);
    app.set_help_flag("-h,--help", "Print help");
    app.set_version_flag("-V,--version", root.name + " " + root.version, "Print version");
    build_node(*parser, app, root, root);
    return parser;
}

// The chain of chosen subcommands, root first (kept by CLI11 also after a failed parse).
std::vector<CLI::App*> selected_apps(CLI::App& root) {
    // Follows the first chosen subcommand of each app. Since each node allows at most one, that
    // first one is the whole chain, e.g. root, clients, list.
    std::vector<CLI::App*> path{&root};
    for (CLI::App* current = &root;;) {
        auto subs = current->get_subcommands();
        if (subs.empty()) break;
        current = subs.front();
        path.push_back(current);
    }
    return path;
}

// ---------------------------------------------------------------------------------------
// Messages

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Levenshtein distance kept in a single row. `diagonal` holds the previous row's value of the
// column to the left before it is overwritten. For example, "lst" against "list" gives 1, one
// insertion.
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
    // The bound is strict, so the accepted distance is at most max(2, size/3). For "--wird" (6
    // characters) that is 2, and "--wired" at distance 1 is suggested. On a tie the earlier
    // candidate stays.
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

std::string quoted_list(const std::vector<std::string>& names) {
    std::string out;
    // Joins with ", ", e.g. {list, show} gives "list, show". An empty list gives an empty string.
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

std::string unexpected_message(const std::string& extra, const NodeBinding& binding,
                               bool takes_positional) {
    const CommandNode& node = *binding.node;
    if (extra.starts_with("-")) {
        // Only the option's name is shown: a value written after '=' (or attached to a short
        // letter) may be a secret such as `--api-key=...` given after the subcommand.
        std::string name = extra.substr(0, extra.find('='));
        // Short options are cut to their letter, e.g. "-kSECRET" shows as "-k". "-5..." is kept
        // whole, because a digit after '-' reads as a number. "--key=value" has already been cut
        // to "--key".
        if (!name.starts_with("--") && name.size() > 2 && !is_digit(name[1])) name.resize(2);
        std::string message = "unexpected argument '" + name + "' found";
        std::vector<std::string> longs;
        // The candidates are the non-hidden long options declared on this node, both its own and
        // the root's globals.
        for (const auto* list : {&binding.own, &binding.globals}) {
            for (const OptionBinding& b : *list) {
                if (!b.arg->long_name.empty() && !b.arg->hidden) longs.push_back("--" + b.arg->long_name);
            }
        }
        // Only a long name gets a tip. A short letter has no close candidates worth showing.
        if (name.starts_with("--")) {
            if (auto tip = closest(name, longs)) message += "\n\n  tip: a similar argument exists: '" + *tip + "'";
        }
        return message;
    }
    // A bare word counts as an unknown subcommand only where the node has subcommands, takes no
    // positional and is not a `help` node. Anywhere else it is a surplus positional.
    if (!node.subcommands.empty() && !takes_positional && !binding.help_node) {
        std::string message = "unrecognized subcommand '" + extra + "'";
        std::vector<std::string> names;
        for (const CommandNode& sub : node.subcommands) names.push_back(sub.name);
        if (auto tip = closest(extra, names)) {
            message += "\n\n  tip: a similar subcommand exists: '" + *tip + "'";
        }
        return message;
    }
    return "unexpected argument '" + extra + "' found";
}

// ---------------------------------------------------------------------------------------
// Reading the parse into Matches

std::vector<std::string> values_of(const ArgSpec& arg, const std::vector<std::string>& given) {
    // For a repeatable argument, each given value is split with split_list and the parts are
    // concatenated in order. Other arguments keep their values as given.
    if (!arg.repeatable()) return given;
    std::vector<std::string> out;
    for (const std::string& value : given) {
        auto parts = split_list(value);
        out.insert(out.end(), parts.begin(), parts.end());
    }
    return out;
}

// Values of an argument that was given, or its default; nullopt when absent without default.
std::optional<std::vector<std::string>> value_or_default(const ArgSpec& arg, const CLI::Option* given) {
    // A flag always yields exactly one value, "true" or "false", so it is never absent from
    // Matches. That is why the readers use req_flag for flags.
    if (arg.is_flag()) return std::vector<std::string>{given != nullptr && given->count() > 0 ? "true" : "false"};
    if (given != nullptr && given->count() > 0) return values_of(arg, given->results());
    // A default is passed through values_of too, so a repeatable default is split like a given
    // value. Defaults never pass through the CLI11 validators.
    if (arg.default_value) return values_of(arg, {*arg.default_value});
    return std::nullopt;
}

const char* env_value(const ArgSpec& arg) {
    if (arg.env.empty()) return nullptr;
    const char* value = std::getenv(arg.env.c_str());
    // An empty variable counts as unset.
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// apps and nodes can differ in length. A `help` app adds no node, prepare_arguments fills nodes
// before any app is chosen, and the extras handler trims nodes. binding(i) always indexes apps.
struct ParseState {
    std::unique_ptr<Parser> parser;
    std::vector<CLI::App*> apps;               // chosen chain, root first
    std::vector<const CommandNode*> nodes;     // the command nodes of that chain
    std::string bin_name;

    const NodeBinding& binding(std::size_t i) const { return parser->bindings.at(apps[i]); }
};

ParseError error_at(const ParseState& state, ParseErrorKind kind, std::string_view message) {
    // The usage line comes from state.nodes, so those must describe the chain reached before this
    // is called.
    return {kind, render_error(message, state.nodes, state.bin_name)};
}

// Occurrences of a global option on every node of the chain.
std::vector<const CLI::Option*> global_occurrences(const ParseState& state, std::string_view id) {
    // At the root, the globals are in its own list; on the other apps they are in globals. Only
    // options given at least once are returned, in chain order from the root, so matches_for's
    // front() is the occurrence nearest the root.
    std::vector<const CLI::Option*> out;
    for (std::size_t i = 0; i < state.apps.size(); ++i) {
        const NodeBinding& binding = state.binding(i);
        const auto& list = i == 0 ? binding.own : binding.globals;
        for (const OptionBinding& b : list) {
            if (b.arg->id == id && b.option->count() > 0) out.push_back(b.option);
        }
    }
    return out;
}

// Option values as CLI11 should see them. CLI11 takes the next argument as the value of an
// option written `--name=` (so `--name= --wired` would filter by "--wired") and of an option
// followed by another option (`--host --api-key KEY` would make "--api-key" the host). As
// users of other parsers expect: `--name=` is an empty value, `-n=5` is the value 5, and a
// value option followed by something that looks like an option has no value (write
// `--name=-x` for a value that starts with '-'; "-" alone and negative numbers are values).
// `state.nodes` follows the subcommands named on the way, for the usage line of an error.
std::expected<std::vector<std::string>, ParseError> prepare_arguments(ParseState& state,
                                                                      std::span<const std::string> args) {
    // Value options (not flags or positionals) are collected from the whole tree, not only the
    // chain. emplace keeps the first ArgSpec seen for a name, so a name declared on several nodes
    // is treated as the first one.
    std::map<std::string, const ArgSpec*, std::less<>> by_long;
    std::map<char, const ArgSpec*> by_short;
    auto collect = [&](const CommandNode& node) {
        for (const ArgSpec& arg : node.args) {
            if (arg.positional() || arg.is_flag()) continue;
            if (!arg.long_name.empty()) by_long.emplace(arg.long_name, &arg);
            if (arg.short_name != 0) by_short.emplace(arg.short_name, &arg);
        }
    };
    collect(*state.nodes.front());
    walk_commands(*state.nodes.front(), [&](const CommandNode& node, auto) { collect(node); });
    // "-" alone is too short and "-5" starts with a digit, so both count as values.
    auto looks_like_option = [](const std::string& text) {
        return text.size() >= 2 && text[0] == '-' && !is_digit(text[1]);
    };

    std::vector<std::string> out;
    bool follow_subcommands = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& token = args[i];
        // "--" and every token after it are passed through unchanged, so nothing after it is split
        // or followed as a subcommand.
        if (token == "--") {
            out.insert(out.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        }
        const ArgSpec* option = nullptr;
        if (token.starts_with("--") && token.size() > 2) {
            std::size_t eq = token.find('=');
            auto it = by_long.find(std::string_view(token).substr(2, eq == std::string::npos ? eq : eq - 2));
            if (it != by_long.end()) option = it->second;
            // "--name=value" becomes two tokens, and "--name=" becomes "--name" and "". That keeps
            // an empty value, where CLI11 would take the next argument.
            if (option != nullptr && eq != std::string::npos) {
                out.push_back(token.substr(0, eq));
                out.push_back(token.substr(eq + 1));
                continue;
            }
        } else if (token.size() >= 2 && token[0] == '-' && token[1] != '-') {
            auto it = by_short.find(token[1]);
            if (it != by_short.end()) option = it->second;
            // "-n5" and "-n=5" both become "-n" and "5". An unknown short letter is passed through
            // unchanged for CLI11 to report.
            if (option != nullptr && token.size() > 2) {
                out.push_back(token.substr(0, 2));
                out.push_back(token.substr(token[2] == '=' ? 3 : 2));
                continue;
            }
        }
        out.push_back(token);
        if (option != nullptr) {
            // A value option written alone takes the next token as its value, unless that token
            // looks like an option, which is an error here. As the last token it gets no value,
            // and CLI11 then reports the mismatch.
            if (i + 1 < args.size()) {
                if (looks_like_option(args[i + 1])) {
                    return std::unexpected(error_at(state, ParseErrorKind::Other,
                                                    "a value is required for '" + arg_display(*option) +
                                                        "' but none was supplied"));
                }
                // The value is consumed here so the subcommand-following below never mistakes it
                // for a subcommand name.
                out.push_back(args[++i]);
            }
            continue;
        }
        // Tracks the chain of named subcommands only for error usage lines. Words after `help` are
        // names for help, so following stops there, and words that match no subcommand are
        // skipped.
        if (follow_subcommands && !token.starts_with("-")) {
            if (token == help_subcommand_name) {
                follow_subcommands = false;
            } else if (const CommandNode* sub = state.nodes.back()->find_subcommand(token)) {
                state.nodes.push_back(sub);
            }
        }
    }
    return out;
}

// The checks CLI11 leaves to us, in the order a user meets them.
std::optional<ParseError> check_after_parse(const ParseState& state, std::span<const std::string> args) {
    // The leaf is the last chosen app and can be a `help` node.
    const std::size_t last = state.apps.size() - 1;
    const NodeBinding& leaf = state.binding(last);

    // A flag never takes a value (`--wired=true`). Only tokens before `--` can be options.
    for (const std::string& token : args) {
        if (token == "--") break;
        if (!token.starts_with("--") || token.find('=') == std::string::npos) continue;
        std::string name = token.substr(2, token.find('=') - 2);
        for (std::size_t i = 0; i < state.apps.size(); ++i) {
            for (const auto* list : {&state.binding(i).own, &state.binding(i).globals}) {
                for (const OptionBinding& b : *list) {
                    if (b.arg->is_flag() && b.arg->long_name == name) {
                        return error_at(state, ParseErrorKind::Other,
                                        "unexpected value '" + token.substr(token.find('=') + 1) +
                                            "' for '--" + name + "' found; no more were expected");
                    }
                }
            }
        }
    }

    // Repeats: only list options may be given more than once; a global option counts on
    // every node together.
    for (std::size_t i = 0; i < state.apps.size(); ++i) {
        // Global options appear as globals on every app, so they are counted only through the
        // root's own list. Their count is the sum over the chain, so one use before a subcommand
        // and one after gives 2, which is refused.
        for (const OptionBinding& b : state.binding(i).own) {
            if (b.arg->repeatable()) continue;
            std::size_t count = b.option->count();
            if (b.arg->global) {
                count = 0;
                for (const CLI::Option* o : global_occurrences(state, b.arg->id)) count += o->count();
            }
            if (count > 1) {
                return error_at(state, ParseErrorKind::Other,
                                "the argument '" + arg_display(*b.arg) + "' cannot be used multiple times");
            }
        }
    }

    // A `help` node skips the remaining checks. parse_cli passes it to help_subcommand next.
    if (leaf.help_node) return std::nullopt;

    // A group needs its subcommand: with nothing at all after it, show its help instead.
    const CommandNode& node = *leaf.node;
    // Subcommands are allowed zero times in CLI11, so a group chosen as the leaf is caught here.
    if (node.subcommand_required) {
        // Words after `--` are positionals, and a group takes none.
        if (auto mark = std::ranges::find(args, "--"); mark != args.end() && std::next(mark) != args.end()) {
            return error_at(state, ParseErrorKind::Other, "unexpected argument '" + *std::next(mark) + "' found");
        }
        bool bare = true;
        // At the root, bare means no arguments at all. Below it, bare means no option declared on
        // the leaf was given, so a global written before the group's name still leaves the group
        // bare and shows its help.
        if (last == 0) {
            bare = args.empty();
        } else {
            for (const auto* list : {&leaf.own, &leaf.globals}) {
                for (const OptionBinding& b : *list) bare = bare && b.option->count() == 0;
            }
        }
        if (bare && node.help_when_bare) {
            return ParseError{ParseErrorKind::BareGroupHelp, render_help(state.nodes, state.bin_name)};
        }
        std::vector<std::string> names;
        for (const CommandNode& sub : node.subcommands) names.push_back(sub.name);
        // The group's path is shown with the program name, e.g. "quarn clients". `help` is always
        // listed among the subcommands, since every group gets one.
        std::string shown = state.bin_name;
        for (std::size_t i = 1; i < state.nodes.size(); ++i) shown += " " + state.nodes[i]->name;
        return error_at(state, ParseErrorKind::MissingSubcommand,
                        "'" + shown + "' requires a subcommand but one was not provided\n  [subcommands: " +
                            quoted_list(names) + ", help]");
    }

    // Looks only at the leaf's own arguments, by id. conflicts and needs name ids of the same
    // node.
    auto given = [&](std::string_view id) {
        for (const OptionBinding& b : leaf.own) {
            if (b.arg->id == id) return b.option->count() > 0;
        }
        return false;
    };

    // The first given argument with a given conflict is reported. Each pair is checked from both
    // sides, because every given argument's list is scanned.
    for (const OptionBinding& b : leaf.own) {
        if (b.option->count() == 0) continue;
        for (const std::string& other : b.arg->conflicts) {
            if (given(other)) {
                return error_at(state, ParseErrorKind::Other,
                                "the argument '" + arg_display(*b.arg) + "' cannot be used with '" +
                                    arg_display(*node.find_arg(other)) + "'");
            }
        }
    }

    std::vector<std::string> missing;
    // An argument is needed if it is marked required or if any given argument of the leaf lists it
    // in needs. All the missing ones are reported together, in the leaf's declaration order.
    for (const OptionBinding& b : leaf.own) {
        bool needed = b.arg->required;
        for (const OptionBinding& other : leaf.own) {
            if (other.option->count() > 0 && std::ranges::find(other.arg->needs, b.arg->id) != other.arg->needs.end()) {
                needed = true;
            }
        }
        if (needed && b.option->count() == 0) missing.push_back(arg_display(*b.arg));
    }
    if (!missing.empty()) {
        std::string message = "the following required arguments were not provided:";
        for (const std::string& m : missing) message += "\n  " + m;
        return error_at(state, ParseErrorKind::MissingRequired, message);
    }
    return std::nullopt;
}

// `help [NAME...]`: the help of the named node below the group the `help` belongs to.
ParseError help_subcommand(const ParseState& state) {
    // state.nodes holds no entry for the `help` app, so the path starts at the group. For example,
    // `quarn help clients list` resolves to root, clients, list. Words after a second `help` are
    // ignored.
    const NodeBinding& leaf = state.binding(state.apps.size() - 1);
    std::vector<const CommandNode*> path(state.nodes.begin(), state.nodes.end());
    for (const std::string& name : leaf.help_names->results()) {
        if (name == help_subcommand_name) break;  // `help help`: the help of where it was asked
        const CommandNode* sub = path.back()->find_subcommand(name);
        if (sub == nullptr) {
            // The unknown name is reported with the usage of the group where `help` was asked.
            return error_at(state, ParseErrorKind::Other, "unrecognized subcommand '" + name + "'");
        }
        path.push_back(sub);
    }
    return {ParseErrorKind::HelpRequest, render_help(path, state.bin_name)};
}

// Builds the Matches for apps[index] and then attaches the next app's Matches as its subcommand,
// recursing to the leaf. Every argument with a value or default is stored, and every flag is
// stored.
Matches matches_for(const ParseState& state, std::size_t index) {
    const NodeBinding& binding = state.binding(index);
    Matches matches(binding.node);
    for (const OptionBinding& b : binding.own) {
        if (index == 0 && b.arg->global) continue;  // collected across the chain below
        auto values = value_or_default(*b.arg, b.option);
        if (index == 0 && b.option->count() == 0) {
            // The environment fallback applies only to the root's non-global arguments and only
            // when they were not given. It replaces the default, since values already holds the
            // default at this point.
            if (const char* env = env_value(*b.arg)) {
                values = std::vector<std::string>{env};
            }
        }
        if (values) matches.set(b.arg->id, std::move(*values));
    }
    if (index == 0) {
        // Each global takes the values of its first occurrence on the chain, or its default,
        // wherever on the chain it was written.
        for (const ArgSpec* arg : global_args(*state.nodes.front())) {
            auto occurrences = global_occurrences(state, arg->id);
            auto values = value_or_default(*arg, occurrences.empty() ? nullptr : occurrences.front());
            if (values) matches.set(arg->id, std::move(*values));
        }
    }
    if (index + 1 < state.apps.size()) {
        // The node's own name is stored, not the alias the user typed, so the readers compare
        // against one name per subcommand. For example, `top` arrives as "tui".
        matches.set_subcommand(state.nodes[index + 1]->name, matches_for(state, index + 1));
    }
    return matches;
}

// Environment fallbacks that are used must be valid UTF-8, like the arguments; the
// certificate flag's takes true or false only.
std::optional<ParseError> check_environment(const ParseState& state) {
    // Checks only the root's arguments that have a non-empty variable and were not given on the
    // command line, since a given option makes the variable unused. Any flag's variable must read
    // exactly "true" or "false".
    const NodeBinding& root = state.binding(0);
    for (const ArgSpec& arg : state.nodes.front()->args) {
        const char* env = env_value(arg);
        if (env == nullptr) continue;
        bool given = std::ranges::any_of(root.own, [&](const OptionBinding& b) {
            return b.arg == &arg && b.option->count() > 0;
        });
        if (given) continue;
        std::string_view value(env);
        if (!platform::is_valid_utf8(value)) {
            return error_at(state, ParseErrorKind::Other,
                            "invalid UTF-8 was detected in the value of " + arg.env);
        }
        if (arg.is_flag() && value != "true" && value != "false") {
            return error_at(state, ParseErrorKind::Other,
                            "invalid value '" + std::string(value) + "' for '" + arg_display(arg) +
                                "'\n  [possible values: true, false]");
        }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------
// Typed reads of the readers

ParseError plain(ParseErrorKind kind, std::string message) { return {kind, std::move(message)}; }

// These reader errors carry no usage line. parse_cli renders them with the root's usage.
std::unexpected<ParseError> missing(std::string_view id) {
    return std::unexpected(plain(ParseErrorKind::MissingRequired,
                                 "the following required argument was not provided: " + std::string(id)));
}

// A stored value that does not fit its reader is a broken invariant of the table, not a
// usage error: it ends the program as an internal fault.
[[noreturn]] void bad_value(std::string_view id, std::string_view value) {
    // main catches the logic_error as an internal fault and exits with 101. A default or
    // environment value that does not read ends up here, because those skip the CLI11 validators.
    throw std::logic_error("command line value of '" + std::string(id) + "' does not read: " + std::string(value));
}

std::expected<std::string, ParseError> req_text(Matches& m, std::string_view id) {
    auto v = m.take(id);
    // An empty value list counts as missing, the same as an absent id.
    if (!v || v->empty()) return missing(id);
    return std::move(v->front());
}

std::optional<std::string> opt_text(Matches& m, std::string_view id) {
    auto v = m.take(id);
    if (!v || v->empty()) return std::nullopt;
    return std::move(v->front());
}

std::expected<bool, ParseError> req_flag(Matches& m, std::string_view id) {
    auto v = req_text(m, id);
    if (!v) return std::unexpected(v.error());
    // Any value other than "true" or "false" is a table fault, not a usage error, since
    // value_or_default and check_environment only let these two through for flags.
    if (*v != "true" && *v != "false") bad_value(id, *v);
    return *v == "true";
}

std::uint64_t to_u64(std::string_view id, const std::string& text) {
    auto v = parse_unsigned(text);
    if (!v) bad_value(id, text);
    return *v;
}

std::expected<std::uint64_t, ParseError> req_u64(Matches& m, std::string_view id) {
    auto v = req_text(m, id);
    if (!v) return std::unexpected(v.error());
    return to_u64(id, *v);
}

std::optional<std::uint64_t> opt_u64(Matches& m, std::string_view id) {
    auto v = opt_text(m, id);
    if (!v) return std::nullopt;
    return to_u64(id, *v);
}

std::expected<std::uint32_t, ParseError> req_port(Matches& m, std::string_view id) {
    auto v = req_text(m, id);
    if (!v) return std::unexpected(v.error());
    auto port = parse_port_number(*v);
    if (!port) bad_value(id, *v);
    return *port;
}

std::expected<Shell, ParseError> req_shell(Matches& m, std::string_view id) {
    auto v = req_text(m, id);
    if (!v) return std::unexpected(v.error());
    auto shell = parse_shell(*v);
    if (!shell) bad_value(id, *v);
    return *shell;
}

// An absent id gives an empty list, so an optional list argument reads as empty.
std::vector<std::string> list(Matches& m, std::string_view id) { return m.take(id).value_or(std::vector<std::string>{}); }

std::expected<std::pair<std::string, Matches>, ParseError> take_sub(Matches& m) {
    auto sub = m.take_subcommand();
    // Reached when a group has no chosen subcommand, which check_after_parse normally refuses
    // first.
    if (!sub) {
        return std::unexpected(
            plain(ParseErrorKind::MissingSubcommand, "a subcommand is required but one was not provided"));
    }
    return std::move(*sub);
}

// Reached only when the tree offers a subcommand that the reader does not handle.
std::unexpected<ParseError> unknown_sub(std::string_view name) {
    return std::unexpected(plain(ParseErrorKind::UnknownSubcommand,
                                 "the subcommand '" + std::string(name) + "' wasn't recognized"));
}

// Assigns a typed read to a field, returning its error from the enclosing reader.
#define QUARN_READ(field, expr)                                  \
    do {                                                         \
        auto quarn_read_value = (expr);                          \
        if (!quarn_read_value) return std::unexpected(std::move(quarn_read_value.error())); \
        (field) = std::move(*quarn_read_value);                  \
    } while (false)

// A variant whose one field is the required MAC address.
template <class Group, class Variant>
std::expected<Group, ParseError> mac_only(Matches& s) {
    // Group must be constructible from Variant, and Variant must have a `mac` field read from the
    // "mac" id.
    Variant v;
    QUARN_READ(v.mac, req_text(s, "mac"));
    return Group{v};
}

// Each group reader takes its chosen subcommand and reads fields by the ids the tree declares. A
// missing id surfaces as MissingRequired, and a field read as required needs a value or default in
// the table.
std::expected<ClientsCommand, ParseError> clients_from(Matches& m) {
    auto sub = take_sub(m);
    if (!sub) return std::unexpected(sub.error());
    auto& [name, s] = *sub;
    if (name == "list") {
        ClientsCommand::List v;
        QUARN_READ(v.wired, req_flag(s, "wired"));
        QUARN_READ(v.wireless, req_flag(s, "wireless"));
        v.name = opt_text(s, "name");
        v.watch = opt_u64(s, "watch");
        // limit and offset are read as required, so the table must give them defaults. Otherwise a
        // missing one fails with MissingRequired.
        QUARN_READ(v.limit, req_u64(s, "limit"));
        QUARN_READ(v.offset, req_u64(s, "offset"));
        v.fields = opt_text(s, "fields");
        return ClientsCommand{v};
    }
    if (name == "show") return mac_only<ClientsCommand, ClientsCommand::Show>(s);
    if (name == "set-fixed-ip") {
        ClientsCommand::SetFixedIp v;
        QUARN_READ(v.mac, req_text(s, "mac"));
        QUARN_READ(v.ip, req_text(s, "ip"));
        v.name = opt_text(s, "name");
        return ClientsCommand{v};
    }
    if (name == "block") return mac_only<ClientsCommand, ClientsCommand::Block>(s);
    if (name == "unblock") return mac_only<ClientsCommand, ClientsCommand::Unblock>(s);
    if (name == "kick") return mac_only<ClientsCommand, ClientsCommand::Kick>(s);
    if (name == "top") {
        ClientsCommand::Top v;
        QUARN_READ(v.limit, req_u64(s, "limit"));
        return ClientsCommand{v};
    }
    return unknown_sub(name);
}

std::expected<DevicesCommand, ParseError> devices_from(Matches& m) {
    auto sub = take_sub(m);
    if (!sub) return std::unexpected(sub.error());
    auto& [name, s] = *sub;
    if (name == "list") {
        DevicesCommand::List v;
        v.watch = opt_u64(s, "watch");
        QUARN_READ(v.limit, req_u64(s, "limit"));
        QUARN_READ(v.offset, req_u64(s, "offset"));
        v.fields = opt_text(s, "fields");
        return DevicesCommand{v};
    }
    if (name == "show") return mac_only<DevicesCommand, DevicesCommand::Show>(s);
    if (name == "restart") return mac_only<DevicesCommand, DevicesCommand::Restart>(s);
    if (name == "locate") {
        DevicesCommand::Locate v;
        QUARN_READ(v.mac, req_text(s, "mac"));
        QUARN_READ(v.off, req_flag(s, "off"));
        return DevicesCommand{v};
    }
    if (name == "ports") {
        DevicesCommand::Ports v;
        QUARN_READ(v.mac, req_text(s, "mac"));
        QUARN_READ(v.live, req_flag(s, "live"));
        // interval is required here even without --live, so it relies on its default when not
        // given.
        QUARN_READ(v.interval, req_u64(s, "interval"));
        return DevicesCommand{v};
    }
    if (name == "upgrade") return mac_only<DevicesCommand, DevicesCommand::Upgrade>(s);
    return unknown_sub(name);
}

std::expected<PortsCommand, ParseError> ports_from(Matches& m) {
    auto sub = take_sub(m);
    if (!sub) return std::unexpected(sub.error());
    auto& [name, s] = *sub;
    if (name == "list") {
        PortsCommand::List v;
        v.mac = opt_text(s, "mac");
        QUARN_READ(v.limit, req_u64(s, "limit"));
        QUARN_READ(v.offset, req_u64(s, "offset"));
        v.fields = opt_text(s, "fields");
        QUARN_READ(v.live, req_flag(s, "live"));
        QUARN_READ(v.interval, req_u64(s, "interval"));
        return PortsCommand{v};
    }
    if (name == "show") {
        PortsCommand::Show v;
        QUARN_READ(v.mac, req_text(s, "mac"));
        // Read with req_port, whose parsed number must fit the field. A value that does not parse
        // ends the program through bad_value.
        QUARN_READ(v.port, req_port(s, "port"));
        return PortsCommand{v};
    }
    if (name == "find") {
        PortsCommand::Find v;
        QUARN_READ(v.identifier, req_text(s, "identifier"));
        v.fields = opt_text(s, "fields");
        return PortsCommand{v};
    }
    if (name == "cycle") {
        PortsCommand::Cycle v;
        QUARN_READ(v.mac, req_text(s, "mac"));
        QUARN_READ(v.port, req_port(s, "port"));
        return PortsCommand{v};
    }
    return unknown_sub(name);
}

std::expected<PortForwardsCommand, ParseError> port_forwards_from(Matches& m) {
    auto sub = take_sub(m);
    if (!sub) return std::unexpected(sub.error());
    auto& [name, s] = *sub;
    // list reads nothing from the sub's Matches, and anything stored there is dropped.
    if (name == "list") return PortForwardsCommand{PortForwardsCommand::List{}};
    if (name == "show") {
        PortForwardsCommand::Show v;
        QUARN_READ(v.identifier, req_text(s, "identifier"));
        return PortForwardsCommand{v};
    }
    return unknown_sub(name);
}

std::expected<EventsCommand, ParseError> events_from(Matches& m) {
    auto sub = take_sub(m);
    if (!sub) return std::unexpected(sub.error());
    auto& [name, s] = *sub;
    if (name == "list") {
        EventsCommand::List v;
        QUARN_READ(v.limit, req_u64(s, "limit"));
        QUARN_READ(v.offset, req_u64(s, "offset"));
        v.fields = opt_text(s, "fields");
        return EventsCommand{v};
    }
    return unknown_sub(name);
}

std::expected<SystemCommand, ParseError> system_from(Matches& m) {
    auto sub = take_sub(m);
    if (!sub) return std::unexpected(sub.error());
    // Neither subcommand reads its Matches. Only the name decides the result.
    const std::string& name = sub->first;
    if (name == "health") return SystemCommand{SystemCommand::Health{}};
    if (name == "info") return SystemCommand{SystemCommand::Info{}};
    return unknown_sub(name);
}

std::expected<WanCommand, ParseError> wan_from(Matches& m) {
    auto sub = take_sub(m);
    if (!sub) return std::unexpected(sub.error());
    if (sub->first == "list") return WanCommand{WanCommand::List{}};
    return unknown_sub(sub->first);
}

std::expected<CamerasCommand, ParseError> cameras_from(Matches& m) {
    auto sub = take_sub(m);
    if (!sub) return std::unexpected(sub.error());
    auto& [name, s] = *sub;
    if (name == "list") {
        CamerasCommand::List v;
        QUARN_READ(v.full, req_flag(s, "full"));
        return CamerasCommand{v};
    }
    if (name == "show") {
        CamerasCommand::Show v;
        QUARN_READ(v.camera, req_text(s, "camera"));
        QUARN_READ(v.full, req_flag(s, "full"));
        return CamerasCommand{v};
    }
    return unknown_sub(name);
}

std::expected<RtspsCommand, ParseError> rtsps_from(Matches& m) {
    auto sub = take_sub(m);
    if (!sub) return std::unexpected(sub.error());
    auto& [name, s] = *sub;
    if (name == "list") {
        RtspsCommand::List v;
        QUARN_READ(v.camera, req_text(s, "camera"));
        return RtspsCommand{v};
    }
    if (name == "create") {
        RtspsCommand::Create v;
        QUARN_READ(v.camera, req_text(s, "camera"));
        // An absent --quality gives an empty list, which rtsps create passes on as it is.
        v.quality = list(s, "quality");
        return RtspsCommand{v};
    }
    if (name == "delete") {
        RtspsCommand::Delete v;
        QUARN_READ(v.camera, req_text(s, "camera"));
        v.quality = list(s, "quality");
        return RtspsCommand{v};
    }
    return unknown_sub(name);
}

std::expected<ProtectCommand, ParseError> protect_from(Matches& m) {
    auto sub = take_sub(m);
    if (!sub) return std::unexpected(sub.error());
    auto& [name, s] = *sub;
    // protect is a group of groups: the chosen subcommand's Matches is passed to the next reader
    // level, which takes its own subcommand.
    if (name == "cameras") {
        auto v = cameras_from(s);
        if (!v) return std::unexpected(v.error());
        return ProtectCommand{std::move(*v)};
    }
    if (name == "rtsps") {
        auto v = rtsps_from(s);
        if (!v) return std::unexpected(v.error());
        return ProtectCommand{std::move(*v)};
    }
    return unknown_sub(name);
}

template <class T>
std::expected<Commands, ParseError> wrap(std::expected<T, ParseError> value) {
    if (!value) return std::unexpected(std::move(value.error()));
    return Commands{std::move(*value)};
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The readers

std::expected<ConfigCommand, ParseError> config_command_from_matches(Matches& config) {
    auto sub = take_sub(config);
    if (!sub) return std::unexpected(sub.error());
    if (sub->first == "init") return ConfigCommand{ConfigCommand::Init{}};
    if (sub->first == "check") return ConfigCommand{ConfigCommand::Check{}};
    return unknown_sub(sub->first);
}

std::expected<NetworksCommand, ParseError> networks_command_from_matches(Matches& networks) {
    auto sub = take_sub(networks);
    if (!sub) return std::unexpected(sub.error());
    auto& [name, s] = *sub;
    if (name == "list") return NetworksCommand{NetworksCommand::List{}};
    if (name == "show") {
        NetworksCommand::Show v;
        QUARN_READ(v.identifier, req_text(s, "identifier"));
        return NetworksCommand{v};
    }
    return unknown_sub(name);
}

std::expected<Commands, ParseError> commands_from_matches(Matches& root) {
    auto sub = take_sub(root);
    if (!sub) return std::unexpected(sub.error());
    auto& [name, s] = *sub;
    if (name == "clients") return wrap(clients_from(s));
    if (name == "devices") return wrap(devices_from(s));
    if (name == "networks") {
        Commands::Networks v;
        // `networks` alone means list: only a subcommand that is there is read.
        if (auto chosen = s.take_subcommand()) {
            Matches networks(s.node());
            networks.set_subcommand(std::move(chosen->first), std::move(chosen->second));
            auto command = networks_command_from_matches(networks);
            if (!command) return std::unexpected(command.error());
            v.command = std::move(*command);
        }
        return Commands{v};
    }
    if (name == "ports") return wrap(ports_from(s));
    if (name == "port-forwards") return wrap(port_forwards_from(s));
    if (name == "events") return wrap(events_from(s));
    if (name == "system") return wrap(system_from(s));
    if (name == "wan") return wrap(wan_from(s));
    if (name == "protect") return wrap(protect_from(s));
    // schema and capabilities read no arguments.
    if (name == "schema") return Commands{Commands::Schema{}};
    if (name == "capabilities") return Commands{Commands::Capabilities{}};
    if (name == "completions") {
        Commands::Completions v;
        QUARN_READ(v.shell, req_shell(s, "shell"));
        QUARN_READ(v.install, req_flag(s, "install"));
        return Commands{v};
    }
    if (name == "config") return wrap(config_command_from_matches(s));
    if (name == "tui") {
        Commands::Tui v;
        QUARN_READ(v.interval, req_u64(s, "interval"));
        return Commands{v};
    }
    return unknown_sub(name);
}

#undef QUARN_READ

// ---------------------------------------------------------------------------------------
// parse_cli

namespace {

// Reads the root's own values before the command. The order does not matter, since each read takes
// its id out of Matches.
std::expected<Cli, ParseError> read_cli(Matches& root) {
    Cli cli;
    cli.host = opt_text(root, "host");
    cli.api_key = opt_text(root, "api_key");
    cli.username = opt_text(root, "username");
    cli.password = opt_text(root, "password");
    auto accept = req_text(root, "accept_invalid_certs");
    if (!accept) return std::unexpected(accept.error());
    // Anything other than exactly "true", including "false", leaves the flag false.
    cli.accept_invalid_certs = *accept == "true";
    cli.profile = opt_text(root, "profile");
    auto output = req_text(root, "output");
    if (!output) return std::unexpected(output.error());
    cli.output = std::move(*output);
    // json, quiet and yes are read as flags and are always present, so a missing one is a table
    // fault.
    for (auto [field, id] : {std::pair{&cli.json, "json"}, {&cli.quiet, "quiet"}, {&cli.yes, "yes"}}) {
        auto flag = req_flag(root, id);
        if (!flag) return std::unexpected(flag.error());
        *field = *flag;
    }
    auto command = commands_from_matches(root);
    if (!command) return std::unexpected(command.error());
    cli.command = std::move(*command);
    return cli;
}

std::string program_name(std::span<const std::string> argv) {
    // Takes the last path component, e.g. "/usr/local/bin/quarn" gives "quarn". An empty argv, an
    // empty first element or a path ending in '/' falls back to "quarn".
    if (argv.empty() || argv.front().empty()) return "quarn";
    const std::string& path = argv.front();
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.empty() ? "quarn" : name;
}

std::string cli11_value_message(const ValueFailure& failure) {
    // For shell names the reason goes in brackets on its own line. For every other type it follows
    // ": " on the same line.
    if (failure.arg->type == ValueType::ShellName) {
        return "invalid value '" + failure.value + "' for '" + arg_display(*failure.arg) + "'\n  [" +
               failure.reason + "]";
    }
    return "invalid value '" + failure.value + "' for '" + arg_display(*failure.arg) + "': " + failure.reason;
}

// CLI11 reports a missing option value as "--name: 1 required ..." and the like; find the
// option it names for a clear message.
std::string mismatch_message(const ParseState& state, const std::string& what) {
    // The option is matched by its CLI11 name followed by ':' or a space at the start of CLI11's
    // text. If none matches, CLI11's text is shown as it is.
    for (std::size_t i = 0; i < state.apps.size(); ++i) {
        for (const auto* list : {&state.binding(i).own, &state.binding(i).globals}) {
            for (const OptionBinding& b : *list) {
                if (b.arg->positional()) continue;
                std::string name = b.option->get_name();
                if (what.starts_with(name + ":") || what.starts_with(name + " ")) {
                    return "a value is required for '" + arg_display(*b.arg) + "' but none was supplied";
                }
            }
        }
    }
    return what;
}

}  // namespace

std::expected<Cli, ParseError> parse_cli(std::span<const std::string> argv) {
    const CommandNode& root = command_tree();
    ParseState state;
    state.bin_name = program_name(argv);
    // The program name is dropped here. An empty argv leaves no arguments, so the root with
    // nothing after it is treated as bare.
    std::span<const std::string> args = argv.empty() ? argv : argv.subspan(1);

    state.parser = build_parser(root);
    // Rebuilds apps and nodes from the chain CLI11 chose. A `help` app adds no node, so nodes can
    // be one shorter than apps.
    auto fill_path = [&] {
        state.apps = selected_apps(state.parser->app);
        state.nodes.clear();
        for (CLI::App* app : state.apps) {
            const NodeBinding& b = state.parser->bindings.at(app);
            if (!b.help_node) state.nodes.push_back(b.node);
        }
    };

    // Arguments are checked for UTF-8 before anything else. The error shows the root's usage,
    // since no chain has been followed yet.
    for (const std::string& arg : args) {
        if (!platform::is_valid_utf8(arg)) {
            state.nodes = {&root};
            return std::unexpected(error_at(state, ParseErrorKind::Other,
                                            "invalid UTF-8 was detected in one or more arguments"));
        }
    }

    // prepare_arguments extends nodes from the root as it meets subcommand names.
    state.nodes = {&root};
    auto prepared = prepare_arguments(state, args);
    if (!prepared) return std::unexpected(std::move(prepared.error()));

    // CLI11 takes its argument vector in reverse order.
    std::vector<std::string> reversed(prepared->rbegin(), prepared->rend());
    try {
        state.parser->app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // Shows the help of the chain reached so far, e.g. `quarn clients --help` shows the help
        // of clients.
        fill_path();
        return std::unexpected(ParseError{ParseErrorKind::HelpRequest, render_help(state.nodes, state.bin_name)});
    } catch (const CLI::CallForAllHelp&) {
        fill_path();
        return std::unexpected(ParseError{ParseErrorKind::HelpRequest, render_help(state.nodes, state.bin_name)});
    } catch (const CLI::CallForVersion& version) {
        // The version text needs no chain, so fill_path is skipped.
        return std::unexpected(ParseError{ParseErrorKind::VersionRequest, std::string(version.what()) + "\n"});
    } catch (const CLI::ExtrasError&) {
        fill_path();
        const bool marked = std::ranges::find(args, "--") != args.end();
        // Walks from the leaf toward the root and reports the first leftover of the deepest app
        // that has one. "--" markers are dropped from the leftovers first.
        for (std::size_t i = state.apps.size(); i-- > 0;) {
            auto extras = state.apps[i]->remaining(false);
            std::erase(extras, "--");
            if (extras.empty()) continue;
            // With a `--` present, a leftover word is reported against the full chain, whichever
            // app CLI11 left it on.
            if (marked && !extras.front().starts_with("-")) {
                // After `--` every word is a positional: CLI11 hands the ones the chosen
                // command has no place for up the chain, but they belong to that command.
                return std::unexpected(
                    error_at(state, ParseErrorKind::Other, "unexpected argument '" + extras.front() + "' found"));
            }
            const NodeBinding& binding = state.binding(i);
            bool takes_positional = std::ranges::any_of(binding.own, [](const OptionBinding& b) { return b.arg->positional(); });
            // The usage line is cut to the app that holds the extra. min is needed because nodes
            // can be shorter than apps when a `help` app is in the chain.
            state.nodes.resize(std::min(state.nodes.size(), i + 1));
            return std::unexpected(error_at(state, ParseErrorKind::Other,
                                            unexpected_message(extras.front(), binding, takes_positional)));
        }
        return std::unexpected(error_at(state, ParseErrorKind::Other, "unexpected argument found"));
    } catch (const CLI::ParseError& error) {
        fill_path();
        // A value recorded by a validator takes precedence over whatever error CLI11 raised for
        // it.
        if (state.parser->value_failure) {
            return std::unexpected(error_at(state, ParseErrorKind::Other, cli11_value_message(*state.parser->value_failure)));
        }
        // For example, a value option written last with nothing after it, which prepare_arguments
        // lets through.
        if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
            return std::unexpected(error_at(state, ParseErrorKind::Other, mismatch_message(state, error.what())));
        }
        return std::unexpected(error_at(state, ParseErrorKind::Other, error.what()));
    }

    fill_path();
    // The post-parse checks run before the `help` subcommand is handled, so flag values and
    // repeats are refused there too. The environment is checked only once the command line itself
    // is valid.
    if (auto error = check_after_parse(state, args)) return std::unexpected(std::move(*error));
    if (state.parser->bindings.at(state.apps.back()).help_node) {
        return std::unexpected(help_subcommand(state));
    }
    if (auto error = check_environment(state)) return std::unexpected(std::move(*error));

    // Matches are built for the whole chain from the root. The leaf is not a `help` node at this
    // point.
    Matches matches = matches_for(state, 0);
    auto cli = read_cli(matches);
    if (!cli) {
        // The readers' own errors carry no command context: show them with the root's usage.
        const CommandNode* root_path[] = {&root};
        // The error keeps its kind, and its text is rendered with the root's usage line.
        return std::unexpected(ParseError{cli.error().kind, render_error(cli.error().text, root_path, state.bin_name)});
    }
    return cli;
}

}  // namespace quarn::cli
