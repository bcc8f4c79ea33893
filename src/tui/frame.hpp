// Frame: one screen of the full-screen views as a grid of styled cells. The views draw into it
// (boxes, spans, tables) and the terminal layer writes it out; tests read it back as text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quarn::tui {

// The basic palette plus the one RGB colour of the selected row.
enum class Color { Default, Black, Red, Green, Yellow, Cyan, DarkGrey, White, Selection };

struct Style {
    Color fg = Color::Default;
    Color bg = Color::Default;
    bool bold = false;
    friend bool operator==(const Style&, const Style&) = default;
};

inline Style fg(Color color, bool bold = false) { return Style{color, Color::Default, bold}; }

struct Span {
    std::string text;
    Style style{};
};
using Spans = std::vector<Span>;

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    // The area inside a one-cell border.
    Rect inner() const;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Cell {
    std::string glyph = " ";  // empty: the second column of a wide character
    Style style{};
};

class Frame {
  public:
    Frame(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Rect area() const { return Rect{0, 0, width_, height_}; }
    const Cell& cell(int x, int y) const;

    // Writes the text from (x, y) on, cut at `clip`'s right edge (and nothing outside it);
    // gives the column after the last character written.
    int put(int x, int y, std::string_view text, Style style, const Rect& clip);
    int put(int x, int y, const Spans& spans, const Rect& clip);
    // Blank cells in the style (erases what was there).
    void fill(const Rect& rect, Style style = {});
    // Sets the background of cells that have none (a selected row).
    void set_background(const Rect& rect, Color bg);

    // The screen as text, one line per row, blanks at the ends of lines dropped.
    std::string text() const;
    std::string line(int y) const;

  private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    int width_;
    int height_;
    std::vector<Cell> cells_;
};

Rect intersect(const Rect& a, const Rect& b);

// Width of a text in terminal columns, as put() places it.
int text_columns(std::string_view text);
int spans_columns(const Spans& spans);

// A panel box: rounded corners, borders in `border`, a title at the top left and a key-hint
// line at the bottom left. Gives the inner area.
Rect draw_box(Frame& frame, const Rect& rect, Style border, const Spans& title = {},
              const Spans& bottom = {});

// A line centred horizontally in the area's first row (cut when wider).
void put_centered(Frame& frame, const Rect& area, int y, const Spans& spans);

// Words wrapped to the area's width, each line centred, leading blanks of wrapped lines dropped.
void put_wrapped_centered(Frame& frame, const Rect& area, std::string_view text, Style style);

// Splits an area vertically into rows of exactly n lines and one row, marked by a negative
// size, that takes what they leave: the exact rows are laid first, so that row shrinks below
// its wished minimum of -size lines, down to nothing, before any exact row does. When the
// exact rows alone do not fit, the last row (a footer) keeps its lines and the others fill
// the rest from the top, the lower ones cut short.
std::vector<Rect> split_rows(const Rect& area, const std::vector<int>& sizes);

// The rectangle of the given size centred in the area, clipped to it.
Rect centered_rect(int width, int height, const Rect& area);

}  // namespace quarn::tui
