// Escape sequences found whole and controller text made safe for a terminal.
#include "platform/terminal_text.hpp"

#include <gtest/gtest.h>

namespace quarn::platform {
namespace {

TEST(EscapeSequence, LengthOfTheSequenceAtTheStart) {
    struct Case {
        std::string text;
        std::size_t length;
    };
    const Case cases[] = {
        {"", 0},
        {"plain", 0},
        {"a\x1b[31m", 0},         // only at the start
        {"\x1b[31mred", 5},       // CSI with a parameter
        {"\x1b[mx", 3},           // CSI without one
        {"\x1b[38;5;196mx", 11},  // several parameters
        {"\x1b[?1049hx", 8},      // private marker
        {"\x1b[1 qx", 5},         // intermediate byte before the final
        {"\x1b[2~x", 4},          // final byte 0x7E
        {"\x1b[@x", 3},           // final byte 0x40
        {"\x1b[12;3", 6},         // unterminated: to the end
        {"\x1b[", 2},             // nothing after the introducer
        {"\x1b[31\nx", 4},        // a line feed cannot continue it
        {"\x1b[31\x1b[0m", 4},    // nor another ESC
        {"\x1b[3\xC3\xA4m", 3},   // nor a non-ASCII character
        {"\xC2\x9B"
         "2Jx",
         4},                             // U+009B, the one-character CSI
        {"\xC2\x9B", 2},                 // ... alone
        {"\x1b]0;title\ax", 10},         // OSC ended by BEL
        {"\x1b]0;title\x1b\\x", 11},     // ... by ESC backslash
        {"\x1b]0;title\xC2\x9Cx", 11},   // ... by U+009C
        {"\x1b]8;;http://h\x1b\\", 15},  // a hyperlink
        {"\x1b]0;t\nxy", 8},             // unterminated: to the end, line feeds and all
        {"\x1b]0;t\x1b[1m", 5},          // an ESC other than ESC backslash ends it before itself
        {"\x1b]", 2},
        {"\xC2\x9D"
         "0;t\ax",
         6},  // U+009D, the one-character OSC
        {"\x1b"
         "cx",
         2},  // ESC and one final byte
        {"\x1b"
         "7x",
         2},
        {"\x1b(Bx", 3},       // intermediate, then final
        {"\x1b( ", 3},        // unterminated: to the end
        {"\x1b", 1},          // a lone ESC
        {"\x1b\x1b[1m", 1},   // ESC ESC: the first is alone
        {"\x1b\nx", 1},       // ESC before a control character
        {"\x1b\xC3\xA4", 1},  // ESC before a non-ASCII character
        {"\x1b\x7fx", 1},     // ESC before DEL
        {"\x9b"
         "2J",
         0},               // a lone byte 0x9B is no character, so no CSI
        {"\xC2\x85x", 0},  // other C1 characters start none
    };
    for (const auto& c : cases)
        EXPECT_EQ(escape_sequence_length(c.text), c.length) << ::testing::PrintToString(c.text);
}

TEST(SanitizeTerminalText, SequencesGoWholeOtherControlsAreReplaced) {
    struct Case {
        std::string text;
        std::string result;
    };
    const Case cases[] = {
        {"name\x1b[31mred", "namered"},
        {"\x1b[31mred\x1b[0m", "red"},
        {"lab\x1b]0;title\a!", "lab!"},
        {"lab\x1b]0;title\x1b\\!", "lab!"},
        {"lab\x1b]0;title and the rest", "lab"},  // unterminated OSC
        {"lab\x1b[12;", "lab"},                   // unterminated CSI
        {"c1 \xC2\x9B"
         "2Jx",
         "c1 x"},
        {"c1 \xC2\x9D"
         "0;t\xC2\x9Cx",
         "c1 x"},
        {"a\x1b"
         "cb",
         "ab"},
        {"a\x1b(Bb", "ab"},
        {"a\x1b", "a"},
        {"a\x1b[31\nb", "a b"},  // the line feed is read on its own
        {"a\x1b\x1b[1mb", "ab"},
        {"a\x1b\x07"
         "b",
         "a\xEF\xBF\xBD"
         "b"},  // lone ESC gone, BEL replaced
        {"a\tb\nc\rd\ve\ff", "a b c d e f"},
        {std::string("nul\0x", 5), "nul\xEF\xBF\xBDx"},
        {"bs\b del\x7f", "bs\xEF\xBF\xBD del\xEF\xBF\xBD"},
        {"nel\xC2\x85.", "nel\xEF\xBF\xBD."},  // U+0085
        {"raw \x9b"
         "2J",
         "raw \xEF\xBF\xBD"
         "2J"},  // an invalid byte, no CSI
        {"cut \xE2\x9C", "cut \xEF\xBF\xBD"},
        {"real \xEF\xBF\xBD stays", "real \xEF\xBF\xBD stays"},
        {"K\xC3\xBC"
         "che \xE6\x97\xA5 nbsp\xC2\xA0",
         "K\xC3\xBC"
         "che \xE6\x97\xA5 nbsp\xC2\xA0"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sanitize_text(c.text), c.result) << ::testing::PrintToString(c.text);
}

}  // namespace
}  // namespace quarn::platform
