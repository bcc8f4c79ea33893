/*
 * Maps each Style to its start and end escape sequences and wraps padded text in them; the mark
 * and text helpers test the terminal at each call and return the bare text when it is not one.
 */
#include "output/style.hpp"

#include "output/streams.hpp"
#include "output/text.hpp"

namespace quarn {

StyleSequences style_sequences(Style style) {
    switch (style) {
        case Style::Bold:
            return {"\x1b[1m", "\x1b[0m"};
        case Style::Dim:
            return {"\x1b[2m", "\x1b[0m"};
        case Style::Red:
            return {"\x1b[31m", "\x1b[39m"};
        case Style::Green:
            return {"\x1b[32m", "\x1b[39m"};
        case Style::Yellow:
            return {"\x1b[33m", "\x1b[39m"};
        case Style::Plain:
            break;
    }
    // Plain, and any value outside the enum, gets empty sequences, so styled gives the padded text
    // alone.
    return {"", ""};
}

std::string styled(Style style, std::string_view text, std::size_t width, bool align_right) {
    auto [start, end] = style_sequences(style);
    // Padding goes between the sequences: styled(Style::Red, "ok", 4) gives the red start, "ok  ",
    // then the red end.
    std::string out(start);
    out += align_right ? pad_left(text, width) : pad_right(text, width);
    out += end;
    return out;
}

std::string styled_red(std::string_view text, std::size_t width) { return styled(Style::Red, text, width); }
std::string styled_green(std::string_view text, std::size_t width) {
    return styled(Style::Green, text, width);
}
std::string styled_yellow(std::string_view text, std::size_t width) {
    return styled(Style::Yellow, text, width);
}
std::string styled_bold(std::string_view text, std::size_t width) { return styled(Style::Bold, text, width); }
std::string styled_dim(std::string_view text, std::size_t width) { return styled(Style::Dim, text, width); }

// The terminal test is made anew on each call, so a hook answer installed later changes the
// result.
std::string check_mark() { return stdout_is_terminal() ? styled_green("\xE2\x9C\x94") : "\xE2\x9C\x94"; }
std::string cross_mark() { return stdout_is_terminal() ? styled_red("\xE2\x9C\x98") : "\xE2\x9C\x98"; }
std::string bold_text(std::string_view text) {
    return stdout_is_terminal() ? styled_bold(text) : std::string(text);
}
std::string dim_text(std::string_view text) {
    return stdout_is_terminal() ? styled_dim(text) : std::string(text);
}

}  // namespace quarn
