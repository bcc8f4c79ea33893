#include "tui/table.hpp"

#include <algorithm>

namespace quarn::tui {

std::vector<std::pair<int, int>> column_layout(int width, const std::vector<Column>& columns) {
    int fixed = 0;
    for (const auto& c : columns) fixed += c.fill ? 0 : c.width;
    const int gaps = columns.empty() ? 0 : static_cast<int>(columns.size()) - 1;
    std::vector<std::pair<int, int>> out;
    int x = 0;
    for (const auto& c : columns) {
        const int w = c.fill ? std::max(c.width, width - fixed - gaps) : c.width;
        out.emplace_back(x, w);
        x += w + 1;
    }
    return out;
}

namespace {

void draw_row(Frame& frame, const Rect& area, int y, const std::vector<std::pair<int, int>>& layout,
              const TableRow& row) {
    for (std::size_t i = 0; i < row.cells.size() && i < layout.size(); ++i) {
        const Rect cell{area.x + layout[i].first, y, layout[i].second, 1};
        frame.put(cell.x, y, row.cells[i].text, row.cells[i].style, intersect(cell, area));
    }
    if (row.background != Color::Default)
        frame.set_background(Rect{area.x, y, area.width, 1}, row.background);
}

}  // namespace

void draw_table(Frame& frame, const Rect& area, const std::vector<Column>& columns, const TableRow& header,
                const std::vector<TableRow>& rows) {
    const auto layout = column_layout(area.width, columns);
    int y = area.y;
    if (!header.cells.empty() && y < area.bottom()) draw_row(frame, area, y++, layout, header);
    for (const auto& row : rows) {
        if (y >= area.bottom()) break;
        draw_row(frame, area, y++, layout, row);
    }
}

}  // namespace quarn::tui
