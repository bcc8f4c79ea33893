// The zsh completion script: the same walk over the typed words as the bash script, with
// descriptions offered through _describe.
#include "cli/completions/scripts.hpp"

#include "cli/completions/script_text.hpp"

namespace quarn::config::completions {

namespace {

// "name:description" for _describe; a colon in the name must be escaped.
std::string described(std::string_view name, std::string_view description) {
    // _describe splits an entry at its first unescaped colon, so each colon in the name is
    // escaped. Name a:b with description X becomes 'a\:b:X'.
    std::string entry;
    for (char c : name) {
        if (c == ':') entry += '\\';
        entry += c;
    }
    // Without a description the entry is just the name.
    if (!description.empty()) entry += ":" + std::string(description);
    return sh_quote(entry);
}

}  // namespace

std::string zsh_script(const std::vector<Node>& nodes) {
    ScriptText s;
    s.line("#compdef quarn");
    s.line("# zsh completion for quarn (generated from its command tree)");
    s.line();

    // _quarn_child maps "node|word" to the key of the child the word names and puts it in REPLY.
    // An empty REPLY tells the walk that the word is not a subcommand.
    s.line("_quarn_child() {");
    s.line("    case \"$1|$2\" in");
    for (const Node& node : nodes) {
        // Leaf nodes get no arm, so any word under them falls to the empty default.
        if (node.subcommands.empty()) continue;
        for (const Node& child : nodes) {
            if (!is_child(node, child)) continue;
            std::string patterns = sh_quote(node.key() + "|" + child.path.back());
            // The child's name and each of its aliases become alternatives in one case arm, all
            // leading to the same key.
            for (const auto& alias : child.aliases) patterns += "|" + sh_quote(node.key() + "|" + alias);
            s.line("        " + patterns + ") REPLY=" + sh_quote(child.key()) + " ;;");
        }
        // help under a group is treated as a child, with the key being the group's key plus "
        // help".
        s.line("        " + sh_quote(node.key() + "|help") + ") REPLY=" + sh_quote(node.key() + " help") +
               " ;;");
    }
    s.line("        *) REPLY='' ;;");
    s.line("    esac");
    s.line("}");
    s.line();

    // _quarn_valued succeeds when the word is an option of the node that takes a separate value,
    // which tells the walk to skip the next word.
    s.line("_quarn_valued() {");
    s.line("    case \"$1|$2\" in");
    for (const Node& node : nodes) {
        std::vector<std::string> patterns;
        for (const Option& o : node.options) {
            if (!o.takes_value) continue;
            for (const auto& w : option_words(o)) patterns.push_back(sh_quote(node.key() + "|" + w));
        }
        // Nodes with no value-taking option get no arm and fall through to return 1.
        if (patterns.empty()) continue;
        std::string joined;
        for (const auto& p : patterns) joined += (joined.empty() ? "" : "|") + p;
        s.line("        " + joined + ") return 0 ;;");
    }
    s.line("    esac");
    s.line("    return 1");
    s.line("}");
    s.line();

    // _quarn_option_values fills reply with an option's fixed values. The key is the node plus
    // each spelling from option_words.
    s.line("_quarn_option_values() {");
    s.line("    case \"$1|$2\" in");
    for (const Node& node : nodes) {
        for (const Option& o : node.options) {
            if (o.values.empty()) continue;
            std::string joined;
            for (const auto& w : option_words(o))
                joined += (joined.empty() ? "" : "|") + sh_quote(node.key() + "|" + w);
            std::vector<std::string> values;
            for (const auto& v : o.values) values.push_back(sh_quote(v));
            s.line("        " + joined + ") reply=(" + space_joined(values) + ") ;;");
        }
    }
    s.line("        *) reply=() ;;");
    s.line("    esac");
    s.line("}");
    s.line();

    // _quarn_subcommands gives name:description entries for _describe. Leaf nodes get the empty
    // default.
    s.line("_quarn_subcommands() {");
    s.line("    case \"$1\" in");
    for (const Node& node : nodes) {
        if (node.subcommands.empty()) continue;
        std::vector<std::string> entries;
        for (const Word& w : node.subcommands) entries.push_back(described(w.text, w.description));
        s.line("        " + sh_quote(node.key()) + ") reply=(" + space_joined(entries) + ") ;;");
    }
    s.line("        *) reply=() ;;");
    s.line("    esac");
    s.line("}");
    s.line();

    // The key is the node plus the zero-based index of the positional being typed.
    s.line("_quarn_positional_values() {");
    s.line("    case \"$1|$2\" in");
    for (const Node& node : nodes) {
        for (std::size_t i = 0; i < node.positional_values.size(); ++i) {
            if (node.positional_values[i].empty()) continue;
            std::vector<std::string> values;
            for (const auto& v : node.positional_values[i]) values.push_back(sh_quote(v));
            s.line("        " + sh_quote(node.key() + "|" + std::to_string(i)) + ") reply=(" +
                   space_joined(values) + ") ;;");
        }
    }
    s.line("        *) reply=() ;;");
    s.line("    esac");
    s.line("}");
    s.line();

    s.line("_quarn_options() {");
    s.line("    case \"$1\" in");
    // Every node gets an arm, even one with no options, whose reply is then empty.
    for (const Node& node : nodes) {
        std::vector<std::string> entries;
        for (const Option& o : node.options) {
            for (const auto& w : option_words(o)) entries.push_back(described(w, o.description));
        }
        s.line("        " + sh_quote(node.key()) + ") reply=(" + space_joined(entries) + ") ;;");
    }
    s.line("        *) reply=() ;;");
    s.line("    esac");
    s.line("}");
    s.line();

    // The walk starts at words[2], after the command name, and stops before the word under the
    // cursor (CURRENT). A valued option advances i twice. If its value is the word under the
    // cursor, i ends past CURRENT, so the first check after the loop offers that option's values.
    // --name=value needs no skip. compset -P '*=' drops the part up to '=' so only the value is
    // completed. At the first positional, subcommands and positional values are both offered.
    s.raw(R"SCRIPT(_quarn() {
    local node=quarn positional=0 i=2 word REPLY
    local -a reply
    while (( i < CURRENT )); do
        word=${words[i]}
        case $word in
            --*=*) ;;
            -*) _quarn_valued "$node" "$word" && (( i++ )) ;;
            *)
                _quarn_child "$node" "$word"
                if [[ -n $REPLY ]]; then
                    node=$REPLY
                    positional=0
                else
                    (( positional++ ))
                fi
                ;;
        esac
        (( i++ ))
    done

    local cur=${words[CURRENT]}
    if (( i > CURRENT )); then
        _quarn_option_values "$node" "${words[CURRENT-1]}"
        (( ${#reply} )) && compadd -a reply
        return 0
    fi
    if [[ $cur == --*=* ]]; then
        _quarn_option_values "$node" "${cur%%=*}"
        compset -P '*='
        (( ${#reply} )) && compadd -a reply
        return 0
    fi
    if [[ $cur == -* ]]; then
        _quarn_options "$node"
        _describe -t options 'option' reply
        return 0
    fi
    if (( positional == 0 )); then
        _quarn_subcommands "$node"
        (( ${#reply} )) && _describe -t commands 'command' reply
    fi
    _quarn_positional_values "$node" "$positional"
    (( ${#reply} )) && compadd -a reply
    return 0
}

if [ "$funcstack[1]" = "_quarn" ]; then
    _quarn "$@"
else
    compdef _quarn quarn
fi
)SCRIPT");
    return s.str();
}

}  // namespace quarn::config::completions
