#include "output/table.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "output/text.hpp"

namespace quarn {
namespace {

// The devices table layout: header cells n+2, m+2, 19, 15, 10 wide; rows start with a space
// and their first cell is one narrower, so every later cell starts under its header.
std::vector<std::string> device_table(const std::vector<std::pair<std::string, std::string>>& devices,
                                      bool colour) {
    std::vector<std::string> names, models;
    for (const auto& [name, model] : devices) {
        names.push_back(name);
        models.push_back(model);
    }
    std::size_t n = column_width(names, 4);
    std::size_t m = column_width(models, 5);
    std::vector<std::string> lines;
    lines.push_back(format_header({{"Name", n + 2}, {"Model", m + 2}, {"State", 10}, {"Firmware"}}, colour));
    lines.push_back(format_rule(n + m + 14, colour));
    for (const auto& [name, model] : devices) {
        lines.push_back(
            format_cells({{name, n + 1, Style::Bold}, {model, m + 2}, {"online", 10}, {"7.1"}}, colour, " "));
    }
    return lines;
}

TEST(Table, ColumnsAlignInTerminalColumnsWithWideAndNonAsciiText) {
    auto lines = device_table({{"K\xC3\xBC"
                                "che",
                                "QAP"},
                               {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "QSW-Pro"},
                               {"ab", "x"}},
                              false);
    ASSERT_EQ(lines.size(), 5u);
    // n = 6 (three wide characters), m = 7.
    EXPECT_EQ(lines[0], "Name     Model     State      Firmware");
    EXPECT_EQ(lines[1], std::string(27, '-'));
    EXPECT_EQ(lines[2],
              " K\xC3\xBC"
              "che   QAP       online     7.1");
    EXPECT_EQ(lines[3], " \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E  QSW-Pro   online     7.1");
    // Every line puts "State"/"online" at the same terminal column.
    const std::size_t state_column = text_width(lines[0].substr(0, lines[0].find("State")));
    for (std::size_t i = 2; i < lines.size(); ++i) {
        EXPECT_EQ(text_width(lines[i].substr(0, lines[i].find("online"))), state_column) << lines[i];
    }
}

TEST(Table, ColourWrapsHeaderRuleAndStyledCellsOnly) {
    auto lines = device_table({{"ab", "x"}}, true);
    EXPECT_EQ(lines[0], "\x1b[1mName   Model   State      Firmware\x1b[0m");
    EXPECT_EQ(lines[1], "\x1b[2m" + std::string(23, '-') + "\x1b[0m");
    EXPECT_EQ(lines[2], " \x1b[1mab   \x1b[0m x       online     7.1");
}

TEST(Table, CellsAreSanitisedAndRightAlignmentPadsOnTheLeft) {
    EXPECT_EQ(format_cells({{"a\x1b[2Jb", 5}, {"12", 4, Style::Plain, Align::Right}, {"x\ny"}}, false, " "),
              " ab      12 x y");
    EXPECT_EQ(format_cells({{"1", 3, Style::Green, Align::Right}}, true), "\x1b[32m  1\x1b[39m");
    // A text wider than its column is never cut.
    EXPECT_EQ(format_cells({{"longer", 3}, {"z"}}, false), "longer z");
    // Columns without a gap, as some tables lay them out.
    EXPECT_EQ(format_cells({{"a", 3}, {"b", 2}, {"c"}}, false, "", ""), "a  b c");
}

TEST(Table, FillingSpacesInsideOrOutsideTheStyle) {
    struct Case {
        Cell cell;
        bool colour;
        std::string line;
    };
    const Case cases[] = {
        {{"up", 6, Style::Green}, true, "\x1b[32mup    \x1b[39m|"},
        {{"up", 6, Style::Green, Align::Left, Fill::OutsideStyle}, true, "\x1b[32mup\x1b[39m    |"},
        {{"down", 6, Style::Dim, Align::Left, Fill::OutsideStyle}, true, "\x1b[2mdown\x1b[0m  |"},
        {{"7", 3, Style::Red, Align::Right, Fill::OutsideStyle}, true, "  \x1b[31m7\x1b[39m|"},
        {{"\xE6\x97\xA5", 4, Style::Bold, Align::Left, Fill::OutsideStyle},
         true,
         "\x1b[1m\xE6\x97\xA5\x1b[0m  |"},  // a wide character
        {{"longer", 3, Style::Green, Align::Left, Fill::OutsideStyle}, true, "\x1b[32mlonger\x1b[39m|"},
        {{"a\x1b[1mb", 4, Style::Green, Align::Left, Fill::OutsideStyle}, true, "\x1b[32mab\x1b[39m  |"},
        {{"up", 6, Style::Green, Align::Left, Fill::OutsideStyle}, false, "up    |"},  // no colour
        {{"yes", 9, Style::Plain, Align::Left, Fill::OutsideStyle}, true, "yes      |"},
    };
    for (const auto& c : cases) {
        const Cell cells[] = {c.cell, {"|"}};
        EXPECT_EQ(format_cells(std::span<const Cell>(cells), c.colour, "", ""), c.line) << c.cell.text;
    }
}

TEST(Table, CellWidthIsTheSanitisedTextsTerminalColumns) {
    struct Case {
        std::string text;
        std::size_t width;
    };
    const Case cases[] = {
        {"", 0},
        {"Core Switch", 11},
        {"K\xC3\xBC"
         "che",
         5},                              // one two-byte character
        {"\xE6\x97\xA5\xE6\x9C\xAC", 4},  // CJK: two columns each
        {"\xF0\x9F\x98\x80!", 3},         // an emoji and a mark
        {"e\xCC\x81", 1},                 // a combining accent takes none
        {"a\x1b[31mb", 2},                // an escape sequence is removed
        {"a\tb\n", 4},                    // breaks and tabs become spaces
        {"a\x01", 2},                     // a control character shows U+FFFD
        {"\x7f", 1},                      // so does DEL
        {"\xFF", 1},                      // and invalid UTF-8
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cell_width(c.text), c.width) << c.text;
        EXPECT_EQ(cell_width(c.text), text_width(sanitize_text(c.text))) << c.text;
    }
}

// A small table with every kind of cell: wide, non-ASCII and escaped text, styles inside and
// outside the padding, right alignment, an unpadded last column.
void write_sample_table(TableWriter& table, bool colour) {
    table.header({{"Name", 8}, {"Link", 6}, {"TX", 6, Style::Plain, Align::Right}, {"Note"}}, colour);
    table.rule(24, colour);
    const std::string names[] = {"ab",
                                 "K\xC3\xBC"
                                 "che",
                                 "\xE6\x97\xA5\xE6\x9C\xAC", "x\x1b[2Jy", "longer-than"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const bool up = i % 2 == 0;
        table.row({{names[i], 7, Style::Bold},
                   {up ? "up" : "down", 6, up ? Style::Green : Style::Dim, Align::Left, Fill::OutsideStyle},
                   {std::to_string(i * 100), 6, Style::Plain, Align::Right},
                   {"n\no"}},
                  colour, " ");
    }
}

// The same table built line by line with the formatters, as one text with a final line feed.
std::string sample_table_by_lines(bool colour) {
    const std::string names[] = {"ab",
                                 "K\xC3\xBC"
                                 "che",
                                 "\xE6\x97\xA5\xE6\x9C\xAC", "x\x1b[2Jy", "longer-than"};
    TextLines lines;
    lines.add(
        format_header({{"Name", 8}, {"Link", 6}, {"TX", 6, Style::Plain, Align::Right}, {"Note"}}, colour));
    lines.add(format_rule(24, colour));
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const bool up = i % 2 == 0;
        lines.add(format_cells(
            {{names[i], 7, Style::Bold},
             {up ? "up" : "down", 6, up ? Style::Green : Style::Dim, Align::Left, Fill::OutsideStyle},
             {std::to_string(i * 100), 6, Style::Plain, Align::Right},
             {"n\no"}},
            colour, " "));
    }
    return lines.text() + "\n";
}

// The sink of the streamed tables: appends to `drained`, or fails while `drain_fails` is set.
std::string* drained = nullptr;
bool drain_fails = false;

WriteResult collect(std::string_view text) {
    if (drain_fails) return std::unexpected(WriteError{"closed"});
    drained->append(text);
    return {};
}

TEST(TableWriter, WritesTheLinesOfTheFormattersEachEndedByALineFeed) {
    for (const bool colour : {false, true}) {
        TableWriter memory;
        write_sample_table(memory, colour);
        EXPECT_EQ(memory.text(), sample_table_by_lines(colour)) << colour;
        EXPECT_TRUE(memory.finish());
        // Streamed in chunks of any size, the same bytes arrive.
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{40}, std::size_t{100000}}) {
            std::string out;
            drained = &out;
            TableWriter streamed(&collect, chunk);
            write_sample_table(streamed, colour);
            EXPECT_TRUE(streamed.finish());
            EXPECT_EQ(out, sample_table_by_lines(colour)) << colour << " " << chunk;
        }
    }
    // The plain table as the reader sees it: padding in terminal columns, text sanitised.
    TableWriter plain;
    write_sample_table(plain, false);
    EXPECT_EQ(plain.text().substr(0, plain.text().find('\n', 100)),
              "Name     Link       TX Note\n"
              "------------------------\n"
              " ab      up          0 n o\n"
              " K\xC3\xBC"
              "che   down      100 n o");
}

TEST(TableWriter, TheFirstFailedWriteIsTheResultAndLaterTextIsDropped) {
    std::string out;
    drained = &out;
    drain_fails = true;
    TableWriter table(&collect, 10);
    write_sample_table(table, false);
    drain_fails = false;
    const WriteResult written = table.finish();
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().message, "closed");
    EXPECT_EQ(out, "");
}

TEST(Table, TextLinesJoinWithoutFinalLineFeed) {
    TextLines lines;
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(lines.text(), "");
    lines.add("one");
    lines.add("two");
    EXPECT_EQ(lines.text(), "one\ntwo");
}

}  // namespace
}  // namespace quarn
