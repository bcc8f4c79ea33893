// The bash completion script: one function that walks the typed words through the command
// tree (options and their values skipped, aliases followed) and offers what fits there.
#include "cli/completions/scripts.hpp"

#include "cli/completions/script_text.hpp"

#include <algorithm>

namespace quarn::config::completions {

std::string bash_script(const std::vector<Node>& nodes) {
    ScriptText s;
    s.line("# bash completion for quarn (generated from its command tree)");
    s.line();

    // Which node a word leads to from a node (aliases and `help` included).
    s.line("_quarn_child() {");
    s.line("    case \"$1\" in");
    for (const Node& node : nodes) {
        if (node.subcommands.empty()) continue;
        s.line("        " + sh_quote(node.key()) + ")");
        s.line("            case \"$2\" in");
        for (const Node& child : nodes) {
            if (!is_child(node, child)) continue;
            std::string patterns = sh_quote(child.path.back());
            for (const auto& alias : child.aliases) patterns += "|" + sh_quote(alias);
            s.line("                " + patterns + ") echo " + sh_quote(child.key()) + " ;;");
        }
        s.line("                help) echo " + sh_quote(node.key() + " help") + " ;;");
        s.line("            esac ;;");
    }
    s.line("    esac");
    s.line("}");
    s.line();

    // Options of a node that take a value, as " -o --output ".
    s.line("_quarn_valued() {");
    s.line("    case \"$1\" in");
    for (const Node& node : nodes) {
        std::vector<std::string> valued;
        for (const Option& o : node.options) {
            if (!o.takes_value) continue;
            for (auto& w : option_words(o)) valued.push_back(w);
        }
        if (valued.empty()) continue;
        s.line("        " + sh_quote(node.key()) + ") echo " + sh_quote(" " + space_joined(valued) + " ") +
               " ;;");
    }
    s.line("    esac");
    s.line("}");
    s.line();

    // The fixed values of one option of a node.
    s.line("_quarn_option_values() {");
    s.line("    case \"$1|$2\" in");
    for (const Node& node : nodes) {
        for (const Option& o : node.options) {
            if (o.values.empty()) continue;
            std::string patterns;
            for (auto& w : option_words(o))
                patterns += (patterns.empty() ? "" : "|") + sh_quote(node.key() + "|" + w);
            s.line("        " + patterns + ") echo " + sh_quote(space_joined(o.values)) + " ;;");
        }
    }
    s.line("    esac");
    s.line("}");
    s.line();

    // What a node offers at a word that is no option: subcommands and the values of the
    // positional at that place.
    s.line("_quarn_words() {");
    s.line("    case \"$1|$2\" in");
    for (const Node& node : nodes) {
        for (std::size_t i = 0; i < std::max<std::size_t>(1, node.positional_values.size()); ++i) {
            std::vector<std::string> words;
            if (i == 0) {
                for (const Word& w : node.subcommands) words.push_back(w.text);
            }
            if (i < node.positional_values.size()) {
                for (const auto& v : node.positional_values[i]) words.push_back(v);
            }
            if (words.empty()) continue;
            s.line("        " + sh_quote(node.key() + "|" + std::to_string(i)) + ") echo " +
                   sh_quote(space_joined(words)) + " ;;");
        }
    }
    s.line("    esac");
    s.line("}");
    s.line();

    s.line("_quarn_options() {");
    s.line("    case \"$1\" in");
    for (const Node& node : nodes) {
        std::vector<std::string> words;
        for (const Option& o : node.options) {
            for (auto& w : option_words(o)) words.push_back(w);
        }
        s.line("        " + sh_quote(node.key()) + ") echo " + sh_quote(space_joined(words)) + " ;;");
    }
    s.line("    esac");
    s.line("}");
    s.line();

    s.raw(R"SCRIPT(_quarn() {
    local cur="${COMP_WORDS[COMP_CWORD]}"
    local node="quarn" positional=0 i=1 word child valued
    COMPREPLY=()
    while ((i < COMP_CWORD)); do
        word="${COMP_WORDS[i]}"
        case "$word" in
            --*=*) ;;
            -*)
                valued="$(_quarn_valued "$node")"
                if [[ $valued == *" $word "* ]]; then
                    ((i++))
                    # bash splits "--output=json" at "=": skip the "=" and the value after it
                    if [[ ${COMP_WORDS[i]} == "=" ]]; then ((i++)); fi
                fi
                ;;
            *)
                child="$(_quarn_child "$node" "$word")"
                if [[ -n $child ]]; then
                    node="$child"
                    positional=0
                else
                    ((positional++))
                fi
                ;;
        esac
        ((i++))
    done

    local option="" prefix=""
    if ((i > COMP_CWORD)); then
        # the word under the cursor is the value of the option before it
        option="${COMP_WORDS[COMP_CWORD-1]}"
        if [[ $option == "=" ]]; then option="${COMP_WORDS[COMP_CWORD-2]}"; fi
    elif [[ $cur == "=" && ${COMP_WORDS[COMP_CWORD-1]} == -* ]]; then
        option="${COMP_WORDS[COMP_CWORD-1]}"
        cur=""
    elif [[ $cur == --*=* ]]; then
        option="${cur%%=*}"
        prefix="$option="
        cur="${cur#*=}"
    fi
    if [[ -n $option ]]; then
        local values
        values="$(_quarn_option_values "$node" "$option")"
        COMPREPLY=($(compgen -P "$prefix" -W "$values" -- "$cur"))
        return 0
    fi
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(_quarn_options "$node")" -- "$cur"))
    else
        COMPREPLY=($(compgen -W "$(_quarn_words "$node" "$positional")" -- "$cur"))
    fi
    return 0
}

complete -F _quarn quarn
)SCRIPT");
    return s.str();
}

}  // namespace quarn::config::completions
