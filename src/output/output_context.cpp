/*
 * Turns the command-line format choice into an OutputContext and answers whether output is JSON;
 * Auto is resolved only when asked, by testing standard output at that moment.
 */
#include "output/output_context.hpp"

#include "output/streams.hpp"

namespace quarn {

OutputFormat parse_output_format(std::string_view text) {
    if (text == "text") return OutputFormat::Text;
    if (text == "json") return OutputFormat::Json;
    return OutputFormat::Auto;
}

bool is_json_mode(const OutputContext& context) {
    switch (context.format) {
        case OutputFormat::Json:
            return true;
        case OutputFormat::Text:
            return false;
        case OutputFormat::Auto:
            break;
    }
    // Auto falls through to here, so output that is not a terminal gets JSON.
    return !stdout_is_terminal();
}

bool OutputContext::is_json() const { return is_json_mode(*this); }

OutputContext make_output_context(bool quiet, bool json_flag, std::optional<std::string_view> output) {
    OutputContext context;
    context.quiet = quiet;
    // The json flag wins even over an explicit "text"; any unknown text becomes Auto.
    context.format = json_flag ? OutputFormat::Json : parse_output_format(output.value_or("auto"));
    return context;
}

}  // namespace quarn
