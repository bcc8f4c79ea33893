// Tables of the full-screen views: columns of exact width and one column of a minimum width
// that takes the width left over, one blank column between cells, rows of styled cells.
#pragma once

#include <vector>

#include "tui/frame.hpp"

namespace quarn::tui {

struct Column {
    int width = 0;
    bool fill = false;  // at least `width`, and takes what the exact columns leave
};

struct TableRow {
    std::vector<Span> cells;  // one span a cell
    Color background = Color::Default;
};

// Draws the header (when it has cells) and then the rows from the area's top; rows that do
// not fit are left out. Texts are cut at their cell's edge.
void draw_table(Frame& frame, const Rect& area, const std::vector<Column>& columns, const TableRow& header,
                const std::vector<TableRow>& rows);

// The x offset and width of each column within a table of the given width.
std::vector<std::pair<int, int>> column_layout(int width, const std::vector<Column>& columns);

}  // namespace quarn::tui
