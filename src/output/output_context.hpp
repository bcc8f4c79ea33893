// OutputContext: the output mode of one run (quiet flag and format), fixed right after the
// command line is parsed and consulted by every printing call.
#pragma once

#include <optional>
#include <string_view>

namespace quarn {

enum class OutputFormat { Auto, Text, Json };

// Exactly "auto", "text" or "json" (case-sensitive); any other text is Auto, not an error.
OutputFormat parse_output_format(std::string_view text);

struct OutputContext {
    bool quiet = false;
    OutputFormat format = OutputFormat::Auto;

    // JSON output? Auto means JSON exactly when standard output is not a terminal (tested now).
    bool is_json() const;
};

bool is_json_mode(const OutputContext& context);

// The main task's rule: the json flag forces Json, else the output option's text (none = "auto").
OutputContext make_output_context(bool quiet, bool json_flag, std::optional<std::string_view> output);

}  // namespace quarn
