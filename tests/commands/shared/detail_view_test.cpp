/*
 * field_label returns the label untouched when unstyled and wraps it in dim and reset codes when
 * styled; detail_line joins indent, label, two spaces and value.
 */
#include "commands/shared/detail_view.hpp"

#include <gtest/gtest.h>

namespace quarn {
namespace {

TEST(FieldLabel, PlainCopyKeepsTrailingBlanks) {
    for (std::string_view label : {"Voltage:  ", "Quality:   ", "MAC:   "}) {
        const std::string text = field_label(false, label);
        EXPECT_EQ(text, label);
        EXPECT_EQ(text.find('\x1b'), std::string::npos);
    }
}

TEST(FieldLabel, StyledWrapsLabelInDimAndReset) {
    const std::string text = field_label(true, "Signal:    ");
    EXPECT_EQ(text, "\x1b[2mSignal:    \x1b[0m");
    // Four bytes per code plus the eleven of the label: the trailing blanks stay inside the codes.
    EXPECT_EQ(text.size(), 4u + 11u + 4u);
}

TEST(DetailLine, IndentLabelTwoSpacesValue) {
    EXPECT_EQ(detail_line(false, "  ", "Blocked:", "yes"), "  Blocked:  yes");
    EXPECT_EQ(detail_line(true, "    ", "SSID:  ", "home"), "    \x1b[2mSSID:  \x1b[0m  home");
}

}  // namespace
}  // namespace quarn
