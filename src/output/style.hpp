// Colours and marks of the text output. The styled_* wrappers never test the terminal: their
// callers apply them only when stdout_is_terminal() is true. A width pads the text (in terminal
// columns) inside the sequences, so styled cells stay aligned.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quarn {

enum class Style { Plain, Bold, Dim, Red, Green, Yellow };

// The sequences that start and end a style; both empty for Plain.
struct StyleSequences {
    std::string_view start;
    std::string_view end;
};
StyleSequences style_sequences(Style style);

// The text between the style's start and end sequences, padded to `width` columns inside
// them (left-aligned; right-aligned with `align_right`). Plain gives the padded text alone.
std::string styled(Style style, std::string_view text, std::size_t width = 0, bool align_right = false);

std::string styled_red(std::string_view text, std::size_t width = 0);
std::string styled_green(std::string_view text, std::size_t width = 0);
std::string styled_yellow(std::string_view text, std::size_t width = 0);
std::string styled_bold(std::string_view text, std::size_t width = 0);
std::string styled_dim(std::string_view text, std::size_t width = 0);

// These test the terminal themselves: styled on a terminal, plain otherwise. The escape
// sequences are part of the returned text.
std::string check_mark();  // ✔, green
std::string cross_mark();  // ✘, red
std::string bold_text(std::string_view text);
std::string dim_text(std::string_view text);

}  // namespace quarn
