// The PowerShell completion script: a native argument completer that walks the typed
// elements to the command node and offers completion results with their descriptions.
#include "cli/completions/scripts.hpp"

#include "cli/completions/script_text.hpp"

#include <algorithm>

namespace quarn::config::completions {

namespace {

std::string result(std::string_view text, std::string_view kind, std::string_view description) {
    std::string tip = description.empty() ? std::string(text) : std::string(description);
    return "[CompletionResult]::new(" + doubled_quote(text) + ", " + doubled_quote(text) +
           ", [CompletionResultType]::" + std::string(kind) + ", " + doubled_quote(tip) + ")";
}

}  // namespace

std::string powershell_script(const std::vector<Node>& nodes) {
    ScriptText s;
    s.raw(R"SCRIPT(# PowerShell completion for quarn (generated from its command tree)
using namespace System.Management.Automation
using namespace System.Management.Automation.Language

Register-ArgumentCompleter -Native -CommandName 'quarn' -ScriptBlock {
    param($wordToComplete, $commandAst, $cursorPosition)

    $children = @{
)SCRIPT");
    for (const Node& node : nodes) {
        std::string entries;
        for (const Node& child : nodes) {
            if (!is_child(node, child)) continue;
            entries += " " + doubled_quote(child.path.back()) + " = " + doubled_quote(child.key(";")) + ";";
            for (const auto& alias : child.aliases) {
                entries += " " + doubled_quote(alias) + " = " + doubled_quote(child.key(";")) + ";";
            }
        }
        if (!node.subcommands.empty()) entries += " 'help' = " + doubled_quote(node.key(";") + ";help") + ";";
        s.line("        " + doubled_quote(node.key(";")) + " = @{" + entries + " }");
    }
    s.line("    }");
    s.line("    $valued = @{");
    for (const Node& node : nodes) {
        std::string entries;
        for (const Option& o : node.options) {
            if (!o.takes_value) continue;
            std::string values = "@(";
            for (const auto& v : o.values) values += (values.size() > 2 ? ", " : "") + doubled_quote(v);
            values += ")";
            if (!o.long_name.empty())
                entries += " " + doubled_quote("--" + o.long_name) + " = " + values + ";";
            if (o.short_name != 0)
                entries += " " + doubled_quote(std::string("-") + o.short_name) + " = " + values + ";";
        }
        s.line("        " + doubled_quote(node.key(";")) + " = @{" + entries + " }");
    }
    s.line("    }");
    s.raw(R"SCRIPT(
    $node = 'quarn'
    $positional = 0
    $elements = @($commandAst.CommandElements | Where-Object { $_.Extent.EndOffset -lt $cursorPosition -or ($_.Extent.EndOffset -eq $cursorPosition -and $wordToComplete -eq '') })
    $skip = $false
    for ($i = 1; $i -lt $elements.Count; $i++) {
        $word = $elements[$i].ToString()
        if ($skip) { $skip = $false; continue }
        if ($word -like '--*=*') { continue }
        if ($word.StartsWith('-')) {
            if ($valued[$node].ContainsKey($word)) { $skip = $true }
            continue
        }
        if ($children[$node].ContainsKey($word)) {
            $node = $children[$node][$word]
            $positional = 0
        } else {
            $positional++
        }
    }

    $completions = @()
    if ($skip) {
        $option = $elements[$elements.Count - 1].ToString()
        foreach ($value in $valued[$node][$option]) {
            $completions += [CompletionResult]::new($value, $value, [CompletionResultType]::ParameterValue, $value)
        }
    } else {
        $completions = @(switch ($node + '|' + $positional) {
)SCRIPT");
    for (const Node& node : nodes) {
        std::size_t places = std::max<std::size_t>(1, node.positional_values.size());
        for (std::size_t i = 0; i < places; ++i) {
            std::vector<std::string> results;
            if (i == 0) {
                for (const Word& w : node.subcommands)
                    results.push_back(result(w.text, "ParameterValue", w.description));
            }
            if (i < node.positional_values.size()) {
                for (const auto& v : node.positional_values[i])
                    results.push_back(result(v, "ParameterValue", v));
            }
            for (const Option& o : node.options) {
                if (!o.long_name.empty())
                    results.push_back(result("--" + o.long_name, "ParameterName", o.description));
                if (o.short_name != 0) {
                    results.push_back(
                        result(std::string("-") + o.short_name, "ParameterName", o.description));
                }
            }
            s.line("            " + doubled_quote(node.key(";") + "|" + std::to_string(i)) + " {");
            for (const auto& r : results) s.line("                " + r);
            s.line("                break");
            s.line("            }");
        }
    }
    s.raw(R"SCRIPT(        })
    }

    $completions.Where{ $_.CompletionText -like "$wordToComplete*" } |
        Sort-Object -Property ListItemText
}
)SCRIPT");
    return s.str();
}

}  // namespace quarn::config::completions
