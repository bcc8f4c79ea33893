/*
 * Checks the text helpers for byte counts, uptimes and display names, and the counter sums that
 * stop at UINT64_MAX instead of wrapping.
 */
#include "api/types/display.hpp"

#include <gtest/gtest.h>

namespace quarn {
namespace {

// The unit is picked from the whole byte count before rounding to one decimal, so 1048575 stays in
// KB and shows 1024.0. GB is the largest unit, so UINT64_MAX shows as a very large GB figure.
TEST(FormatBytes, UnitBoundariesAndRounding) {
    struct Case {
        std::uint64_t bytes;
        const char* text;
    };
    const Case cases[] = {
        {0, "0 B"},
        {1, "1 B"},
        {1023, "1023 B"},
        {1024, "1.0 KB"},
        {1280, "1.2 KB"},  // 1.25: an exact half goes to the even digit
        {1792, "1.8 KB"},  // 1.75
        {1536, "1.5 KB"},
        {1048575, "1024.0 KB"},
        {1048576, "1.0 MB"},
        {1073741823, "1024.0 MB"},
        {1073741824, "1.0 GB"},
        {1099511627776, "1024.0 GB"},
        {UINT64_MAX, "17179869184.0 GB"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_bytes(c.bytes), c.text) << c.bytes;
}

// Seconds are dropped, not rounded. Hours and days appear only once reached, and the smaller parts
// are then always shown.
TEST(FormatUptime, DaysHoursMinutes) {
    struct Case {
        std::uint64_t seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "0m"},           {59, "0m"},          {60, "1m"},
        {3599, "59m"},       {3600, "1h 0m"},     {86399, "23h 59m"},
        {86400, "1d 0h 0m"}, {90061, "1d 1h 1m"}, {UINT64_MAX, "213503982334601d 7h 0m"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_uptime(c.seconds), c.text) << c.seconds;
}

TEST(CounterSums, SaturateInsteadOfWrapping) {
    EXPECT_EQ(saturating_add(1, 2), 3u);
    EXPECT_EQ(saturating_add(UINT64_MAX, 1), UINT64_MAX);
    EXPECT_EQ(saturating_add(UINT64_MAX - 1, 1), UINT64_MAX);
    EXPECT_EQ(sum_counters(10, 5), 15u);
    EXPECT_EQ(sum_counters(UINT64_MAX, UINT64_MAX), UINT64_MAX);
    EXPECT_EQ(sum_counters(std::nullopt, 5), std::nullopt);
    EXPECT_EQ(sum_counters(5, std::nullopt), std::nullopt);
}

// A MAC suffix is dropped with or without colons, and with no MAC the name is kept whole.
TEST(DisplayName, NameThenHostnameThenDash) {
    const std::optional<std::string> mac = "aa:bb:cc:dd:ee:ff";
    EXPECT_EQ(display_name(std::nullopt, std::nullopt, mac), "-");
    EXPECT_EQ(display_name(std::string(), std::string("host"), mac), "");
    EXPECT_EQ(display_name(std::nullopt, std::string("host ee:ff"), mac), "host");
    EXPECT_EQ(display_name(std::string("Laptop eeff"), std::string("host"), mac), "Laptop");
    EXPECT_EQ(display_name(std::string("Laptop eeff"), std::nullopt, std::nullopt), "Laptop eeff");
}

}  // namespace
}  // namespace quarn
