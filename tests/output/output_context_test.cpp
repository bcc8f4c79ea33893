/*
 * Checks how the output format is chosen: the format name must match exactly, Auto means JSON only
 * when standard output is not a terminal, and make_output_context combines the quiet flag, a JSON
 * flag and an optional format name into an OutputContext.
 */
#include "output/output_context.hpp"

#include <gtest/gtest.h>

#include "support/output_capture.hpp"

namespace quarn {
namespace {

// Only the exact lowercase names are recognised; any other text, including a different case, a
// leading space or an empty string, falls back to Auto.
TEST(OutputContext, ParseOutputFormatIsExact) {
    struct Case {
        const char* text;
        OutputFormat format;
    };
    const Case cases[] = {
        {"auto", OutputFormat::Auto}, {"text", OutputFormat::Text}, {"json", OutputFormat::Json},
        {"JSON", OutputFormat::Auto}, {"Text", OutputFormat::Auto}, {" json", OutputFormat::Auto},
        {"", OutputFormat::Auto},     {"yaml", OutputFormat::Auto},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_output_format(c.text), c.format) << c.text;
}

TEST(OutputContext, JsonModeFollowsFormatAndTerminal) {
    struct Case {
        OutputFormat format;
        bool terminal;
        bool json;
    };
    const Case cases[] = {
        {OutputFormat::Json, true, true},  {OutputFormat::Json, false, true},
        {OutputFormat::Text, true, false}, {OutputFormat::Text, false, false},
        {OutputFormat::Auto, true, false}, {OutputFormat::Auto, false, true},
    };
    for (const auto& c : cases) {
        testing::OutputCapture capture({.stdout_terminal = c.terminal});
        OutputContext context{.quiet = false, .format = c.format};
        EXPECT_EQ(is_json_mode(context), c.json);
        EXPECT_EQ(context.is_json(), c.json);
    }
}

// A true second argument gives Json even when the name says text, while an unknown or absent name
// leaves Auto.
TEST(OutputContext, BuiltFromOptions) {
    EXPECT_EQ(make_output_context(false, true, "text").format, OutputFormat::Json);
    EXPECT_EQ(make_output_context(false, false, "text").format, OutputFormat::Text);
    EXPECT_EQ(make_output_context(false, false, "JSON").format, OutputFormat::Auto);
    EXPECT_EQ(make_output_context(false, false, std::nullopt).format, OutputFormat::Auto);
    EXPECT_TRUE(make_output_context(true, false, "json").quiet);
}

}  // namespace
}  // namespace quarn
