// Lines of the aligned text tables: cells padded in terminal columns (so wide and non-ASCII
// text stays aligned), styled inside their padding, controller text sanitised. Each command
// lays out its own columns; this builds the lines.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "output/style.hpp"

namespace quarn {

enum class Align { Left, Right };

struct Cell {
    std::string text;
    std::size_t width = 0;  // terminal columns; 0 leaves the text unpadded (the last column)
    Style style = Style::Plain;
    Align align = Align::Left;
};

// Cells joined by `gap`, each sanitised and padded to its width inside its styling; styles
// apply only when `colour` is set. A data line of the tables starts with one space: pass it as
// `lead`.
std::string format_cells(std::span<const Cell> cells, bool colour, std::string_view lead = "",
                         std::string_view gap = " ");
std::string format_cells(std::initializer_list<Cell> cells, bool colour, std::string_view lead = "",
                         std::string_view gap = " ");

// A header line: the cells padded and joined, the whole line bold when `colour` is set.
std::string format_header(std::span<const Cell> cells, bool colour, std::string_view gap = " ");
std::string format_header(std::initializer_list<Cell> cells, bool colour, std::string_view gap = " ");

// A separator line of `length` '-' characters, dim when `colour` is set.
std::string format_rule(std::size_t length, bool colour);

// The widest text of a column in terminal columns (after sanitising), at least `minimum`.
std::size_t column_width(std::span<const std::string> texts, std::size_t minimum);
std::size_t column_width(std::span<const std::string_view> texts, std::size_t minimum);

// Lines of a table or detail view joined into one text (no final line feed; print_data adds it).
class TextLines {
public:
    void add(std::string line);
    bool empty() const { return lines_.empty(); }
    std::string text() const;

private:
    std::vector<std::string> lines_;
};

}  // namespace quarn
