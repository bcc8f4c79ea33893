/*
 * Draws the full-screen views into a row-major grid of styled cells and computes rectangles for
 * them. Every text write goes through each_char, which gives each character's bytes and column
 * width and strips line breaks, escape sequences and control characters, so text_columns measures
 * exactly what put places. put clips to the given rectangle and the frame without ever splitting a
 * wide character. draw_box and the centring helpers build on put, while split_rows and
 * centered_rect only compute rectangles.
 */
#include "tui/frame.hpp"

#include <unistr.h>
#include <uniwidth.h>
#include <algorithm>

#include "platform/terminal_text.hpp"

namespace quarn::tui {

// Clamping to zero keeps a box narrower or shorter than two cells from giving a negative inner
// size.
Rect Rect::inner() const { return Rect{x + 1, y + 1, std::max(0, width - 2), std::max(0, height - 2)}; }

Rect intersect(const Rect& a, const Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
    return Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

namespace {

// Calls f(glyph bytes, columns) for each character; invalid bytes count as one U+FFFD.
// Single-line texts: line breaks become spaces; escape sequences (whole) and other control
// characters are dropped, so controller text can never drive the terminal.
template <class F>
void each_char(std::string_view text, F&& f) {
    // Bytes are read as unsigned for the UTF-8 decoder; i always advances by at least one byte, so
    // the loop ends even on malformed input.
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    std::size_t i = 0;
    while (i < text.size()) {
        // A whole escape sequence is skipped before decoding, so its printable tail, such as the
        // letter ending a colour code, is never shown.
        if (const std::size_t sequence = platform::escape_sequence_length(text.substr(i)); sequence > 0) {
            i += sequence;
            continue;
        }
        ucs4_t uc = 0;
        const int n = u8_mbtouc(&uc, s + i, text.size() - i);
        const std::size_t len = n > 0 ? static_cast<std::size_t>(n) : 1;
        if (uc == '\n' || uc == '\r' || uc == '\v' || uc == '\f') {
            f(std::string_view(" "), 1);
        } else if (uc < 0x20 || (uc >= 0x7F && uc <= 0x9F)) {
            // dropped: NUL too, which the width table would take for a combining mark
        } else if (uc == 0xFFFD && !(len == 3 && text.substr(i, 3) == "\xEF\xBF\xBD")) {
            // A decoded U+FFFD that is not literally the bytes EF BF BD came from invalid input,
            // so the replacement character's own bytes are emitted instead, one column wide.
            f(std::string_view("\xEF\xBF\xBD"), 1);
        } else if (const int w = uc_width(uc, "UTF-8"); w >= 0) {
            // uc_width gives -1 for characters it cannot place, and those are dropped; width 0
            // marks combining characters, which put attaches to the cell before.
            f(text.substr(i, len), w);
        }
        i += len;
    }
}

}  // namespace

int text_columns(std::string_view text) {
    int columns = 0;
    each_char(text, [&](std::string_view, int w) { columns += w; });
    return columns;
}

int spans_columns(const Spans& spans) {
    int columns = 0;
    for (const auto& span : spans) columns += text_columns(span.text);
    return columns;
}

Frame::Frame(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

const Cell& Frame::cell(int x, int y) const {
    return cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                  static_cast<std::size_t>(x)];
}

int Frame::put(int x, int y, std::string_view text, Style style, const Rect& clip) {
    const Rect limit = intersect(clip, area());
    if (y < limit.y || y >= limit.bottom()) return x;
    bool stop = false;
    each_char(text, [&](std::string_view glyph, int w) {
        if (stop) return;
        if (w == 0) {  // a combining mark joins the character before it
            // The mark is appended only when the previous cell is inside the limit and holds a
            // glyph; after a wide character that cell is the empty second column, so the mark is
            // not kept.
            if (x - 1 >= limit.x && x - 1 < limit.right()) {
                auto& before = cells_[static_cast<std::size_t>(y * width_ + x - 1)];
                if (!before.glyph.empty()) before.glyph += glyph;
            }
            return;
        }
        // A character that would cross the right edge ends the whole write: with the right edge at
        // 10, a two-column character at x = 9 stops it and 9 is returned.
        if (x + w > limit.right()) {
            stop = true;
            return;
        }
        // Characters left of the clip are skipped but still advance x, so text starting off to the
        // left shows only its visible tail.
        if (x >= limit.x) {
            auto& c = cells_[static_cast<std::size_t>(y * width_ + x)];
            c.glyph = std::string(glyph);
            c.style = style;
            for (int k = 1; k < w; ++k) {
                auto& rest = cells_[static_cast<std::size_t>(y * width_ + x + k)];
                rest.glyph.clear();
                rest.style = style;
            }
        }
        x += w;
    });
    return x;
}

int Frame::put(int x, int y, const Spans& spans, const Rect& clip) {
    for (const auto& span : spans) x = put(x, y, span.text, span.style, clip);
    return x;
}

void Frame::fill(const Rect& rect, Style style) {
    const Rect r = intersect(rect, area());
    for (int y = r.y; y < r.bottom(); ++y)
        for (int x = r.x; x < r.right(); ++x) {
            auto& c = cells_[static_cast<std::size_t>(y * width_ + x)];
            c.glyph.assign(1, ' ');
            c.style = style;
        }
}

void Frame::set_background(const Rect& rect, Color bg) {
    const Rect r = intersect(rect, area());
    for (int y = r.y; y < r.bottom(); ++y)
        for (int x = r.x; x < r.right(); ++x) {
            auto& c = cells_[static_cast<std::size_t>(y * width_ + x)];
            // Cells that already have a background keep it, so coloured cells stay as they are
            // inside a highlighted row.
            if (c.style.bg == Color::Default) c.style.bg = bg;
        }
}

std::string Frame::line(int y) const {
    std::string out;
    for (int x = 0; x < width_; ++x) out += cell(x, y).glyph;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string Frame::text() const {
    std::string out;
    for (int y = 0; y < height_; ++y) out += line(y) + "\n";
    return out;
}

Rect draw_box(Frame& frame, const Rect& rect, Style border, const Spans& title, const Spans& bottom) {
    const Rect r = intersect(rect, frame.area());
    if (r.width <= 0 || r.height <= 0) return Rect{r.x, r.y, 0, 0};
    // Borders follow the unclipped rectangle's edges but are drawn through the clip r, so a box
    // partly off-screen shows only its visible pieces; corners are written last, over the lines.
    const int x1 = rect.right() - 1, y1 = rect.bottom() - 1;
    for (int x = rect.x; x <= x1; ++x) {
        frame.put(x, rect.y, "─", border, r);
        frame.put(x, y1, "─", border, r);
    }
    for (int y = rect.y; y <= y1; ++y) {
        frame.put(rect.x, y, "│", border, r);
        frame.put(x1, y, "│", border, r);
    }
    frame.put(rect.x, rect.y, "╭", border, r);
    frame.put(x1, rect.y, "╮", border, r);
    frame.put(rect.x, y1, "╰", border, r);
    frame.put(x1, y1, "╯", border, r);
    const Rect title_clip{rect.x + 1, rect.y, std::max(0, rect.width - 2), 1};
    frame.put(rect.x + 1, rect.y, title, intersect(title_clip, r));
    // In a one-row box the bottom row is the title row, so the hint is skipped rather than drawn
    // over the title.
    if (rect.height > 1) {
        const Rect bottom_clip{rect.x + 1, y1, std::max(0, rect.width - 2), 1};
        frame.put(rect.x + 1, y1, bottom, intersect(bottom_clip, r));
    }
    return intersect(rect.inner(), r);
}

void put_centered(Frame& frame, const Rect& area, int y, const Spans& spans) {
    const int w = spans_columns(spans);
    // Half the spare columns go to the left, rounded down: spans of 7 columns in an area 20 wide
    // start 6 columns in.
    const int x = area.x + std::max(0, (area.width - w) / 2);
    frame.put(x, y, spans, area);
}

void put_wrapped_centered(Frame& frame, const Rect& area, std::string_view text, Style style) {
    if (area.width <= 0) return;
    std::vector<std::string> lines;
    std::string current;
    std::size_t i = 0;
    while (i < text.size()) {
        // find gives npos for the last word, clamped to the end; empty words from repeated spaces
        // are skipped.
        const std::size_t end = std::min(text.find(' ', i), text.size());
        const std::string word(text.substr(i, end - i));
        if (!word.empty()) {
            const std::string joined = current.empty() ? word : current + " " + word;
            // A word always goes onto an empty line even when too wide, and put cuts it; at width
            // 10, "alpha beta gamma" becomes "alpha beta" and "gamma".
            if (text_columns(joined) <= area.width || current.empty()) {
                current = joined;
            } else {
                lines.push_back(current);
                current = word;
            }
        }
        i = end + 1;
    }
    if (!current.empty()) lines.push_back(current);
    int y = area.y;
    for (const auto& l : lines) {
        if (y >= area.bottom()) break;
        put_centered(frame, area, y++, Spans{{l, style}});
    }
}

std::vector<Rect> split_rows(const Rect& area, const std::vector<int>& sizes) {
    const int room = std::max(0, area.height);
    int exact = 0;
    for (int s : sizes) exact += std::max(0, s);
    std::vector<int> heights(sizes.size(), 0);
    // Only the first negative size gets the rest; any later negative size gets 0. For a height of
    // 20 and sizes {-10, 1}, exact is 1 and the heights are {19, 1}.
    if (exact <= room) {
        bool rest_given = false;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            if (sizes[i] >= 0) {
                heights[i] = sizes[i];
            } else if (!rest_given) {
                heights[i] = room - exact;
                rest_given = true;
            }
        }
    } else if (!sizes.empty()) {
        // The last row (a footer) keeps its lines; the others fill what is left from the top.
        int left = room;
        // For a height of 5 and sizes {3, -1, 4}, exact is 7, so the footer gets 4, the first row
        // the remaining 1 and the middle row 0.
        heights.back() = std::min(std::max(0, sizes.back()), left);
        left -= heights.back();
        for (std::size_t i = 0; i + 1 < sizes.size(); ++i) {
            heights[i] = std::min(std::max(0, sizes[i]), left);
            left -= heights[i];
        }
    }
    std::vector<Rect> rows;
    int y = area.y;
    for (int h : heights) {
        rows.push_back(Rect{area.x, y, area.width, h});
        y += h;
    }
    return rows;
}

Rect centered_rect(int width, int height, const Rect& area) {
    const int w = std::min(std::max(0, width), area.width);
    const int h = std::min(std::max(0, height), area.height);
    // Spare space is halved rounding down: 30x10 in an 80x24 area at (0, 0) is placed at (25, 7).
    return Rect{area.x + (area.width - w) / 2, area.y + (area.height - h) / 2, w, h};
}

}  // namespace quarn::tui
