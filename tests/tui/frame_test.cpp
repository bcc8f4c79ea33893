// The frame the full-screen views draw into: clipping, wide characters, single-line texts,
// boxes, layout splits and tables.
#include "tui/frame.hpp"

#include <gtest/gtest.h>

#include "tui/table.hpp"

namespace quarn::tui {
namespace {

// Each case is drawn into a 20-column frame but clipped to clip_width, so the clip rectangle and
// not the frame decides the cut. A wide character takes two columns, so with width 5 the first two
// take columns 0 to 3 and the third, needing columns 4 and 5, is left out rather than split.
TEST(Frame, TextIsClippedAndKeptOnOneLine) {
    struct Case {
        std::string text;
        int clip_width;
        std::string line;
    };
    for (const auto& c : std::vector<Case>{
             {"hello world", 5, "hello"},
             {"a\nb\r\nc", 10, "a b  c"},               // line breaks become spaces
             {"a\tb\x1b[31mc\x7f\xc2\x85", 10, "abc"},  // escape sequences whole, other controls dropped
             {"t\x1b]0;title\ax\xc2\x9b"
              "2J!",
              10, "tx!"},
             {"n\x1b]0;unterminated", 10, "n"},
             {std::string("a\0b", 3), 10, "ab"},
             {"日本語", 5, "日本"},              // a wide character never half-drawn
             {"e\xcc\x81x", 10, "e\xcc\x81x"},   // a combining mark joins its base
             {"\xff!", 10, "\xef\xbf\xbd!"}}) {  // invalid bytes show U+FFFD
        Frame frame(20, 1);
        frame.put(0, 0, c.text, {}, Rect{0, 0, c.clip_width, 1});
        EXPECT_EQ(frame.line(0), c.line) << c.text;
    }
}

TEST(Frame, BoxesLayoutAndTables) {
    Frame frame(24, 6);
    // The box takes one cell on every side, so a 24 by 6 area leaves 22 by 4 inside, starting at
    // (1,1); the title sits in the top border and the spans in the bottom one.
    const Rect inner =
        draw_box(frame, frame.area(), fg(Color::Cyan), Spans{{" Title ", fg(Color::Cyan, true)}},
                 Spans{{" q", fg(Color::Cyan, true)}, {" quit ", fg(Color::DarkGrey)}});
    EXPECT_EQ(inner, (Rect{1, 1, 22, 4}));
    // The middle column is the only one marked flexible, so it takes the spare width: 22 - 4 - 3 -
    // 2 one-cell gaps = 13, which is why the name is cut after 13 characters.
    draw_table(frame, inner, {{4}, {6, true}, {3}}, TableRow{{{"Id", {}}, {"Name", {}}, {"Ok", {}}}},
               {TableRow{{{"1", {}}, {"a very long name", {}}, {"yes", {}}}, Color::Selection}});
    EXPECT_EQ(frame.text(),
              "╭ Title ───────────────╮\n"
              "│Id   Name          Ok │\n"
              "│1    a very long n yes│\n"
              "│                      │\n"
              "│                      │\n"
              "╰ q quit ──────────────╯\n");
    // The colour passed with a data row becomes the background of that row (y=2) but not of the
    // header row (y=1).
    EXPECT_EQ(frame.cell(1, 2).style.bg, Color::Selection);
    EXPECT_EQ(frame.cell(1, 1).style.bg, Color::Default);

    // A negative size is a flexible row with at least that many rows; 30 - 3 - 6 - 1 leaves 20 for
    // it, and the last row starts at 29.
    const auto rows = split_rows(Rect{0, 0, 10, 30}, {3, -10, 6, 1});
    EXPECT_EQ(rows[1], (Rect{0, 3, 10, 20}));
    EXPECT_EQ(rows[3], (Rect{0, 29, 10, 1}));
    // Centering uses integer halves: (10-4)/2 = 3 and (7-2)/2 = 2; a request bigger than the area
    // gets the whole area back.
    EXPECT_EQ(centered_rect(4, 2, Rect{0, 0, 10, 7}), (Rect{3, 2, 4, 2}));
    EXPECT_EQ(centered_rect(40, 20, Rect{0, 0, 10, 7}), (Rect{0, 0, 10, 7}));
}

// When the height runs short, space goes first to the last row, then to the first, then to the
// other exact rows and only then to the flexible one. With height 10, the footer and header take
// 4, so the 9-row gets 6; with height 2, the footer takes 1 and the header the other.
TEST(Frame, SplitRowsLaysTheExactRowsFirst) {
    struct Case {
        const char* name;
        int height;
        std::vector<int> sizes;
        std::vector<int> heights;
    };
    const Case cases[] = {
        {"room to spare goes to the flexible row", 30, {3, -10, 6, 1}, {3, 20, 6, 1}},
        {"the flexible row at its minimum", 20, {3, -10, 6, 1}, {3, 10, 6, 1}},
        {"the flexible row gives way below its minimum", 17, {3, -10, 9, 1}, {3, 4, 9, 1}},
        {"seven devices on 24 rows", 24, {3, -10, 11, 1}, {3, 9, 11, 1}},
        {"the exact rows fill the area", 13, {3, -10, 9, 1}, {3, 0, 9, 1}},
        {"too short: the footer stays, the row above it is cut", 10, {3, -10, 9, 1}, {3, 0, 6, 1}},
        {"room for the header and the footer only", 4, {3, -10, 9, 1}, {3, 0, 0, 1}},
        {"the header is cut", 2, {3, -10, 9, 1}, {1, 0, 0, 1}},
        {"one row: the footer", 1, {3, -10, 9, 1}, {0, 0, 0, 1}},
        {"no rows", 0, {3, -10, 9, 1}, {0, 0, 0, 0}},
        {"box and footer", 14, {-10, 1}, {13, 1}},
        {"box below its minimum", 5, {-10, 1}, {4, 1}},
        {"box and footer on one row", 1, {-10, 1}, {0, 1}},
        {"exact rows only, room to spare", 10, {3, 1}, {3, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The area is offset from the origin so the checks catch rows that lose its x, its width
        // or its y.
        const Rect area{2, 5, 40, c.height};
        const auto rows = split_rows(area, c.sizes);
        ASSERT_EQ(rows.size(), c.sizes.size());
        int y = area.y;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i], (Rect{2, y, 40, c.heights[i]})) << "row " << i;
            y += rows[i].height;
        }
        // The rows stack with no gaps, and their total must never pass the area's bottom edge.
        EXPECT_LE(y, area.bottom());
    }
}

}  // namespace
}  // namespace quarn::tui
