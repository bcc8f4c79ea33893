// The frame the full-screen views draw into: clipping, wide characters, single-line texts,
// boxes, layout splits and tables.
#include "tui/frame.hpp"

#include <gtest/gtest.h>

#include "tui/table.hpp"

namespace quarn::tui {
namespace {

TEST(Frame, TextIsClippedAndKeptOnOneLine) {
    struct Case {
        std::string text;
        int clip_width;
        std::string line;
    };
    for (const auto& c : std::vector<Case>{{"hello world", 5, "hello"},
                                           {"a\nb\r\nc", 10, "a b  c"},                 // line breaks become spaces
                                           {"a\tb\x1b[31mc\x7f\xc2\x85", 10, "ab[31mc"},  // other controls are dropped
                                           {"日本語", 5, "日本"},                          // a wide character never half-drawn
                                           {"e\xcc\x81x", 10, "e\xcc\x81x"},              // a combining mark joins its base
                                           {"\xff!", 10, "\xef\xbf\xbd!"}}) {             // invalid bytes show U+FFFD
        Frame frame(20, 1);
        frame.put(0, 0, c.text, {}, Rect{0, 0, c.clip_width, 1});
        EXPECT_EQ(frame.line(0), c.line) << c.text;
    }
}

TEST(Frame, BoxesLayoutAndTables) {
    Frame frame(24, 6);
    const Rect inner = draw_box(frame, frame.area(), fg(Color::Cyan), Spans{{" Title ", fg(Color::Cyan, true)}},
                                Spans{{" q", fg(Color::Cyan, true)}, {" quit ", fg(Color::DarkGrey)}});
    EXPECT_EQ(inner, (Rect{1, 1, 22, 4}));
    draw_table(frame, inner, {{4}, {6, true}, {3}}, TableRow{{{"Id", {}}, {"Name", {}}, {"Ok", {}}}},
               {TableRow{{{"1", {}}, {"a very long name", {}}, {"yes", {}}}, Color::Selection}});
    EXPECT_EQ(frame.text(),
              "╭ Title ───────────────╮\n"
              "│Id   Name          Ok │\n"
              "│1    a very long n yes│\n"
              "│                      │\n"
              "│                      │\n"
              "╰ q quit ──────────────╯\n");
    EXPECT_EQ(frame.cell(1, 2).style.bg, Color::Selection);
    EXPECT_EQ(frame.cell(1, 1).style.bg, Color::Default);

    const auto rows = split_rows(Rect{0, 0, 10, 30}, {3, -10, 6, 1});
    EXPECT_EQ(rows[1], (Rect{0, 3, 10, 20}));
    EXPECT_EQ(rows[3], (Rect{0, 29, 10, 1}));
    EXPECT_EQ(centered_rect(4, 2, Rect{0, 0, 10, 7}), (Rect{3, 2, 4, 2}));
    EXPECT_EQ(centered_rect(40, 20, Rect{0, 0, 10, 7}), (Rect{0, 0, 10, 7}));
}

}  // namespace
}  // namespace quarn::tui
