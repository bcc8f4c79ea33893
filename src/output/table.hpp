// Lines of the aligned text tables: cells padded in terminal columns (so wide and non-ASCII
// text stays aligned), styled inside or outside their padding as the cell asks, controller
// text sanitised. Each command lays out its own columns; this builds the lines, either one at
// a time (format_*) or written one after another into a TableWriter that hands them to
// standard output in chunks.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "output/streams.hpp"
#include "output/style.hpp"

namespace quarn {

enum class Align { Left, Right };

// Where a styled cell's filling spaces go: between the style's sequences with the text, or
// outside them (only the text itself styled). Either way the column is the same width.
enum class Fill { InsideStyle, OutsideStyle };

struct Cell {
    std::string text;
    std::size_t width = 0;  // terminal columns; 0 leaves the text unpadded (the last column)
    Style style = Style::Plain;
    Align align = Align::Left;
    Fill fill = Fill::InsideStyle;
};

// A cell that shows text owned elsewhere (a record's own text, a literal): nothing is copied.
// The text must outlive the call that writes the cell.
struct CellView {
    std::string_view text;
    std::size_t width = 0;
    Style style = Style::Plain;
    Align align = Align::Left;
    Fill fill = Fill::InsideStyle;
};

// Cells joined by `gap`, each sanitised and padded to its width, inside or outside its
// styling as its `fill` says; styles apply only when `colour` is set. A data line of the tables starts with
// one space: pass it as `lead`.
std::string format_cells(std::span<const Cell> cells, bool colour, std::string_view lead = "",
                         std::string_view gap = " ");
std::string format_cells(std::initializer_list<Cell> cells, bool colour, std::string_view lead = "",
                         std::string_view gap = " ");

// A header line: the cells padded and joined, the whole line bold when `colour` is set.
std::string format_header(std::span<const Cell> cells, bool colour, std::string_view gap = " ");
std::string format_header(std::initializer_list<Cell> cells, bool colour, std::string_view gap = " ");

// A separator line of `length` '-' characters, dim when `colour` is set.
std::string format_rule(std::size_t length, bool colour);

// The width of a text in a cell: terminal columns after sanitising.
std::size_t cell_width(std::string_view text);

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

// A table written line by line, each line ended by a line feed, into one buffer: kept in memory
// (text()), or handed to a sink whenever it holds at least a chunk and the rest at finish().
// The lines are those of format_header, format_rule and format_cells.
class TableWriter {
  public:
    using Drain = WriteResult (*)(std::string_view);

    TableWriter() = default;
    TableWriter(Drain drain, std::size_t chunk);

    void header(std::span<const CellView> cells, bool colour, std::string_view gap = " ");
    void header(std::initializer_list<CellView> cells, bool colour, std::string_view gap = " ");
    void rule(std::size_t length, bool colour);
    void row(std::span<const CellView> cells, bool colour, std::string_view lead = "",
             std::string_view gap = " ");
    void row(std::initializer_list<CellView> cells, bool colour, std::string_view lead = "",
             std::string_view gap = " ");

    // The lines so far (in-memory writer).
    const std::string& text() const { return out_; }

    // Streaming writer: drains what is left; the first failed write is the result.
    [[nodiscard]] WriteResult finish();

  private:
    void end_line();

    std::string out_;
    std::string scratch_;  // a cell's text when it needs sanitising
    Drain drain_ = nullptr;
    std::size_t chunk_ = 0;
    WriteResult status_;
};

// A table on standard output, in chunks as `write(table)` writes its lines; nothing else builds
// the whole text. The bytes are those of print_data with the lines joined by line feeds.
inline constexpr std::size_t table_chunk_size = 64 * 1024;

template <class Write>
[[nodiscard]] WriteResult print_table(Write&& write) {
    TableWriter table(&write_stdout, table_chunk_size);
    write(table);
    return table.finish();
}

// The same lines kept in memory, without the last line feed (as print_data takes a text).
template <class Write>
std::string table_text(Write&& write) {
    TableWriter table;
    write(table);
    std::string text = table.text();
    if (!text.empty()) text.pop_back();
    return text;
}

}  // namespace quarn
