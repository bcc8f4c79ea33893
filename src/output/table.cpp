#include "output/table.hpp"

#include <algorithm>

#include "output/text.hpp"

namespace quarn {

namespace {

std::string join_cells(std::span<const Cell> cells, bool colour, bool sanitise, std::string_view gap) {
    std::string out;
    bool first = true;
    for (const Cell& cell : cells) {
        if (!first) out += gap;
        first = false;
        std::string text = sanitise ? sanitize_text(cell.text) : std::string(cell.text);
        Style style = colour ? cell.style : Style::Plain;
        out += styled(style, text, cell.width, cell.align == Align::Right);
    }
    return out;
}

}  // namespace

std::string format_cells(std::span<const Cell> cells, bool colour, std::string_view lead, std::string_view gap) {
    return std::string(lead) + join_cells(cells, colour, true, gap);
}

std::string format_cells(std::initializer_list<Cell> cells, bool colour, std::string_view lead, std::string_view gap) {
    return format_cells(std::span<const Cell>(cells.begin(), cells.size()), colour, lead, gap);
}

std::string format_header(std::span<const Cell> cells, bool colour, std::string_view gap) {
    std::string line = join_cells(cells, false, true, gap);
    return colour ? styled_bold(line) : line;
}

std::string format_header(std::initializer_list<Cell> cells, bool colour, std::string_view gap) {
    return format_header(std::span<const Cell>(cells.begin(), cells.size()), colour, gap);
}

std::string format_rule(std::size_t length, bool colour) {
    std::string line(length, '-');
    return colour ? styled_dim(line) : line;
}

std::size_t column_width(std::span<const std::string> texts, std::size_t minimum) {
    std::size_t width = minimum;
    for (const auto& text : texts) width = std::max(width, text_width(sanitize_text(text)));
    return width;
}

std::size_t column_width(std::span<const std::string_view> texts, std::size_t minimum) {
    std::size_t width = minimum;
    for (const auto& text : texts) width = std::max(width, text_width(sanitize_text(text)));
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

}  // namespace quarn
