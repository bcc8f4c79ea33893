// The elvish completion script: an argument completer over maps generated from the command
// tree (children with aliases, options that take values, fixed values, offered words).
#include "cli/completions/scripts.hpp"

#include "cli/completions/script_text.hpp"

#include <algorithm>

namespace quarn::config::completions {

namespace {

std::string list(const std::vector<std::string>& words) {
    std::string text = "[";
    for (const auto& w : words) text += (text.size() > 1 ? " " : "") + doubled_quote(w);
    return text + "]";
}

}  // namespace

std::string elvish_script(const std::vector<Node>& nodes) {
    ScriptText s;
    s.line("# elvish completion for quarn (generated from its command tree)");
    s.line("use str");
    s.line();
    s.line("set edit:completion:arg-completer[quarn] = {|@words|");

    s.line("    var children = [");
    for (const Node& node : nodes) {
        std::string entries;
        for (const Node& child : nodes) {
            if (!is_child(node, child)) continue;
            entries += " &" + doubled_quote(child.path.back()) + "=" + doubled_quote(child.key());
            for (const auto& alias : child.aliases)
                entries += " &" + doubled_quote(alias) + "=" + doubled_quote(child.key());
        }
        if (!node.subcommands.empty()) entries += " &'help'=" + doubled_quote(node.key() + " help");
        s.line("        &" + doubled_quote(node.key()) + "=[" + (entries.empty() ? "&" : entries.substr(1)) +
               "]");
    }
    s.line("    ]");

    s.line("    var option-values = [");
    for (const Node& node : nodes) {
        std::string entries;
        for (const Option& o : node.options) {
            if (!o.takes_value) continue;
            for (const auto& w : option_words(o)) entries += " &" + doubled_quote(w) + "=" + list(o.values);
        }
        s.line("        &" + doubled_quote(node.key()) + "=[" + (entries.empty() ? "&" : entries.substr(1)) +
               "]");
    }
    s.line("    ]");

    s.line("    var options = [");
    for (const Node& node : nodes) {
        std::vector<std::string> words;
        for (const Option& o : node.options) {
            for (const auto& w : option_words(o)) words.push_back(w);
        }
        s.line("        &" + doubled_quote(node.key()) + "=" + list(words));
    }
    s.line("    ]");

    s.line("    var positionals = [");
    for (const Node& node : nodes) {
        std::size_t places = std::max<std::size_t>(1, node.positional_values.size());
        std::string entries;
        for (std::size_t i = 0; i < places; ++i) {
            std::vector<std::string> words;
            if (i == 0) {
                for (const Word& w : node.subcommands) words.push_back(w.text);
            }
            if (i < node.positional_values.size()) {
                for (const auto& v : node.positional_values[i]) words.push_back(v);
            }
            entries += " " + list(words);
        }
        s.line("        &" + doubled_quote(node.key()) + "=[" + entries.substr(1) + "]");
    }
    s.line("    ]");

    s.raw(R"SCRIPT(
    var node = 'quarn'
    var positional = (num 0)
    var last = (- (count $words) 1)
    var i = (num 1)
    while (< $i $last) {
        var word = $words[$i]
        if (and (str:has-prefix $word '--') (str:contains $word '=')) {
        } elif (str:has-prefix $word '-') {
            if (has-key $option-values[$node] $word) {
                set i = (+ $i 1)
            }
        } elif (has-key $children[$node] $word) {
            set node = $children[$node][$word]
            set positional = (num 0)
        } else {
            set positional = (+ $positional 1)
        }
        set i = (+ $i 1)
    }

    var cur = $words[$last]
    if (> $i $last) {
        all $option-values[$node][$words[(- $last 1)]]
    } elif (and (str:has-prefix $cur '--') (str:contains $cur '=')) {
        var option value = (str:split &max=2 '=' $cur)
        if (has-key $option-values[$node] $option) {
            for v $option-values[$node][$option] { put $option'='$v }
        }
    } elif (str:has-prefix $cur '-') {
        all $options[$node]
    } elif (< $positional (count $positionals[$node])) {
        all $positionals[$node][$positional]
    }
}
)SCRIPT");
    return s.str();
}

}  // namespace quarn::config::completions
