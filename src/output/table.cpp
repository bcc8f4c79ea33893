/*
 * Builds aligned table lines from cells: each cell's text is sanitised when not plain ASCII,
 * measured in terminal columns, padded to its width and wrapped in its style's sequences only when
 * colour is set. The format_* calls return one line each; TableWriter appends lines, each ended by
 * a line feed, to one buffer and, with a drain, hands it over whenever it reaches the chunk size,
 * keeping the first failed result for finish. One scratch string per writer or call holds a cell's
 * sanitised text.
 */
#include "output/table.hpp"

#include <algorithm>

#include "output/text.hpp"

namespace quarn {

namespace {

// Printable ASCII only: the text is its own sanitised form and one column per byte.
bool plain_ascii(std::string_view text) {
    // Bytes are ORed rather than breaking early; any control byte, DEL or byte of 0x80 and up
    // makes the text non-plain, tabs included.
    unsigned char outside = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        outside |= static_cast<unsigned char>(byte < 0x20 || byte >= 0x7F);
    }
    return outside == 0;
}

// One cell appended to `out`: `scratch` holds the sanitised text when it differs.
void append_cell(std::string& out, const CellView& cell, bool colour, std::string& scratch) {
    std::string_view text = cell.text;
    std::size_t used = text.size();
    // Plain ASCII is used as it is, one column per byte; anything else is measured after
    // sanitising.
    if (!plain_ascii(text)) {
        scratch = sanitize_text(text);
        text = scratch;
        used = text_width(text);
    }
    // Text wider than its cell is not cut, it just gets no spaces.
    const std::size_t spaces = used < cell.width ? cell.width - used : 0;
    const StyleSequences sequences = style_sequences(colour ? cell.style : Style::Plain);
    const bool right = cell.align == Align::Right;
    const bool inside = cell.fill == Fill::InsideStyle;
    // Four placements: with width 6 and text "ab", Right with OutsideStyle gives four spaces,
    // start, "ab", end; with InsideStyle the spaces move after start.
    if (right && !inside) out.append(spaces, ' ');
    out += sequences.start;
    if (right && inside) out.append(spaces, ' ');
    out += text;
    if (!right && inside) out.append(spaces, ' ');
    out += sequences.end;
    if (!right && !inside) out.append(spaces, ' ');
}

void append_cells(std::string& out, std::span<const CellView> cells, bool colour, std::string_view gap,
                  std::string& scratch) {
    bool first = true;
    for (const CellView& cell : cells) {
        if (!first) out += gap;
        first = false;
        append_cell(out, cell, colour, scratch);
    }
}

std::vector<CellView> views(std::span<const Cell> cells) {
    std::vector<CellView> out;
    out.reserve(cells.size());
    // The views point into the cells' strings, so the span must stay alive while the line is
    // built.
    for (const Cell& cell : cells) out.push_back({cell.text, cell.width, cell.style, cell.align, cell.fill});
    return out;
}

// A header line: plain cells, the whole line bold when `colour` is set.
void append_header(std::string& out, std::span<const CellView> cells, bool colour, std::string_view gap,
                   std::string& scratch) {
    const StyleSequences bold = style_sequences(colour ? Style::Bold : Style::Plain);
    out += bold.start;
    // Cells are written with colour off so only the line's bold applies, not each cell's own
    // style.
    append_cells(out, cells, false, gap, scratch);
    out += bold.end;
}

void append_rule(std::string& out, std::size_t length, bool colour) {
    const StyleSequences dim = style_sequences(colour ? Style::Dim : Style::Plain);
    out += dim.start;
    out.append(length, '-');
    out += dim.end;
}

}  // namespace

std::string format_cells(std::span<const Cell> cells, bool colour, std::string_view lead,
                         std::string_view gap) {
    std::string out(lead);
    std::string scratch;
    append_cells(out, views(cells), colour, gap, scratch);
    return out;
}

std::string format_cells(std::initializer_list<Cell> cells, bool colour, std::string_view lead,
                         std::string_view gap) {
    return format_cells(std::span<const Cell>(cells.begin(), cells.size()), colour, lead, gap);
}

std::string format_header(std::span<const Cell> cells, bool colour, std::string_view gap) {
    std::string out;
    std::string scratch;
    append_header(out, views(cells), colour, gap, scratch);
    return out;
}

std::string format_header(std::initializer_list<Cell> cells, bool colour, std::string_view gap) {
    return format_header(std::span<const Cell>(cells.begin(), cells.size()), colour, gap);
}

std::string format_rule(std::size_t length, bool colour) {
    std::string out;
    append_rule(out, length, colour);
    return out;
}

std::size_t cell_width(std::string_view text) {
    return plain_ascii(text) ? text.size() : text_width(sanitize_text(text));
}

std::size_t column_width(std::span<const std::string> texts, std::size_t minimum) {
    std::size_t width = minimum;
    // For example texts "abc" and "de" with minimum 2 give 3.
    for (const auto& text : texts) width = std::max(width, cell_width(text));
    return width;
}

std::size_t column_width(std::span<const std::string_view> texts, std::size_t minimum) {
    std::size_t width = minimum;
    for (const auto& text : texts) width = std::max(width, cell_width(text));
    return width;
}

void TextLines::add(std::string line) { lines_.push_back(std::move(line)); }

std::string TextLines::text() const {
    std::string out;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) out += '\n';
        out += lines_[i];
    }
    return out;
}

TableWriter::TableWriter(Drain drain, std::size_t chunk) : drain_(drain), chunk_(chunk) {
    // The extra quarter leaves room for the line that carries the buffer past a chunk.
    out_.reserve(chunk + chunk / 4);
}

void TableWriter::header(std::span<const CellView> cells, bool colour, std::string_view gap) {
    append_header(out_, cells, colour, gap, scratch_);
    end_line();
}

void TableWriter::header(std::initializer_list<CellView> cells, bool colour, std::string_view gap) {
    header(std::span<const CellView>(cells.begin(), cells.size()), colour, gap);
}

void TableWriter::rule(std::size_t length, bool colour) {
    append_rule(out_, length, colour);
    end_line();
}

void TableWriter::row(std::span<const CellView> cells, bool colour, std::string_view lead,
                      std::string_view gap) {
    out_ += lead;
    append_cells(out_, cells, colour, gap, scratch_);
    end_line();
}

void TableWriter::row(std::initializer_list<CellView> cells, bool colour, std::string_view lead,
                      std::string_view gap) {
    row(std::span<const CellView>(cells.begin(), cells.size()), colour, lead, gap);
}

void TableWriter::end_line() {
    out_ += '\n';
    // The in-memory writer has no drain and keeps everything; a streaming one waits until at least
    // a chunk is buffered.
    if (drain_ == nullptr || out_.size() < chunk_) return;
    // After the first failure drains stop but the buffer is still cleared, so memory stays bounded
    // and status_ keeps that first error.
    if (status_) status_ = drain_(out_);
    out_.clear();
}

WriteResult TableWriter::finish() {
    if (drain_ != nullptr) {
        // Without a drain out_ is left in place for text() and the result is success.
        if (status_ && !out_.empty()) status_ = drain_(out_);
        out_.clear();
    }
    return status_;
}

}  // namespace quarn
