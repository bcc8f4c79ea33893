#include "output/table.hpp"

#include <gtest/gtest.h>

#include "output/text.hpp"

namespace quarn {
namespace {

// The devices table layout: header cells n+2, m+2, 19, 15, 10 wide; rows start with a space
// and their first cell is one narrower, so every later cell starts under its header.
std::vector<std::string> device_table(const std::vector<std::pair<std::string, std::string>>& devices, bool colour) {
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
        lines.push_back(format_cells({{name, n + 1, Style::Bold}, {model, m + 2}, {"online", 10}, {"7.1"}}, colour, " "));
    }
    return lines;
}

TEST(Table, ColumnsAlignInTerminalColumnsWithWideAndNonAsciiText) {
    auto lines = device_table({{"K\xC3\xBC" "che", "U6"}, {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "USW-Pro"}, {"ab", "x"}}, false);
    ASSERT_EQ(lines.size(), 5u);
    // n = 6 (three wide characters), m = 7.
    EXPECT_EQ(lines[0], "Name     Model     State      Firmware");
    EXPECT_EQ(lines[1], std::string(27, '-'));
    EXPECT_EQ(lines[2], " K\xC3\xBC" "che   U6        online     7.1");
    EXPECT_EQ(lines[3], " \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E  USW-Pro   online     7.1");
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
              " a\xEF\xBF\xBD[2Jb   12 x y");
    EXPECT_EQ(format_cells({{"1", 3, Style::Green, Align::Right}}, true), "\x1b[32m  1\x1b[39m");
    // A text wider than its column is never cut.
    EXPECT_EQ(format_cells({{"longer", 3}, {"z"}}, false), "longer z");
    // Columns without a gap, as some tables lay them out.
    EXPECT_EQ(format_cells({{"a", 3}, {"b", 2}, {"c"}}, false, "", ""), "a  b c");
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
