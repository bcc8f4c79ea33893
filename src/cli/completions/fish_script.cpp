// The fish completion script: helper functions walk the typed words to the command node;
// every offer is a `complete` line conditioned on that node (and the positional's place).
#include "cli/completions/scripts.hpp"

#include "cli/completions/script_text.hpp"

namespace quarn::config::completions {

namespace {

std::string condition(const Node& node, std::optional<std::size_t> positional = std::nullopt) {
    std::string test = "__fish_quarn_at " + fish_quote(node.key());
    if (positional) test += " " + std::to_string(*positional);
    return fish_quote(test);
}

}  // namespace

std::string fish_script(const std::vector<Node>& nodes) {
    ScriptText s;
    s.line("# fish completion for quarn (generated from its command tree)");
    s.line();

    s.line("function __fish_quarn_child --argument-names node word");
    s.line("    switch \"$node|$word\"");
    for (const Node& node : nodes) {
        if (node.subcommands.empty()) continue;
        for (const Node& child : nodes) {
            if (!is_child(node, child)) continue;
            std::string patterns = fish_quote(node.key() + "|" + child.path.back());
            for (const auto& alias : child.aliases) patterns += " " + fish_quote(node.key() + "|" + alias);
            s.line("        case " + patterns);
            s.line("            echo " + fish_quote(child.key()));
        }
        s.line("        case " + fish_quote(node.key() + "|help"));
        s.line("            echo " + fish_quote(node.key() + " help"));
    }
    s.line("    end");
    s.line("end");
    s.line();

    s.line("function __fish_quarn_valued --argument-names node word");
    s.line("    switch \"$node|$word\"");
    std::vector<std::string> patterns;
    for (const Node& node : nodes) {
        for (const Option& o : node.options) {
            if (!o.takes_value) continue;
            if (!o.long_name.empty()) patterns.push_back(fish_quote(node.key() + "|--" + o.long_name));
            if (o.short_name != 0)
                patterns.push_back(fish_quote(node.key() + "|-" + std::string(1, o.short_name)));
        }
    }
    if (!patterns.empty()) {
        s.line("        case " + space_joined(patterns));
        s.line("            return 0");
    }
    s.line("    end");
    s.line("    return 1");
    s.line("end");
    s.line();

    s.raw(R"SCRIPT(# Prints the node the typed words lead to, then the number of positionals given to it.
function __fish_quarn_state
    set -l tokens (commandline -opc)
    set -e tokens[1]
    set -l node quarn
    set -l positional 0
    set -l skip 0
    for word in $tokens
        if test $skip = 1
            set skip 0
            continue
        end
        switch $word
            case '--*=*'
            case '-*'
                if __fish_quarn_valued $node $word
                    set skip 1
                end
            case '*'
                set -l child (__fish_quarn_child $node $word)
                if test -n "$child"
                    set node $child
                    set positional 0
                else
                    set positional (math $positional + 1)
                end
        end
    end
    echo $node
    echo $positional
end

# True when the words lead to the node (and, when given, to that positional's place).
function __fish_quarn_at
    set -l state (__fish_quarn_state)
    test "$state[1]" = "$argv[1]"; or return 1
    if set -q argv[2]
        test "$state[2]" = "$argv[2]"; or return 1
    end
    return 0
end

complete -c quarn -f
)SCRIPT");

    for (const Node& node : nodes) {
        for (const Word& w : node.subcommands) {
            s.line("complete -c quarn -n " + condition(node, 0) + " -f -a " + fish_quote(w.text) + " -d " +
                   fish_quote(w.description));
        }
        for (std::size_t i = 0; i < node.positional_values.size(); ++i) {
            if (node.positional_values[i].empty()) continue;
            s.line("complete -c quarn -n " + condition(node, i) + " -f -a " +
                   fish_quote(space_joined(node.positional_values[i])));
        }
        for (const Option& o : node.options) {
            std::string line = "complete -c quarn -n " + condition(node);
            if (o.short_name != 0) line += " -s " + std::string(1, o.short_name);
            if (!o.long_name.empty()) line += " -l " + o.long_name;
            if (!o.description.empty()) line += " -d " + fish_quote(o.description);
            if (o.takes_value) line += " -r -f";
            if (!o.values.empty()) line += " -a " + fish_quote(space_joined(o.values));
            s.line(line);
        }
    }
    return s.str();
}

}  // namespace quarn::config::completions
