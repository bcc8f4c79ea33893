/*
 * Prints integers with std::to_chars, so no locale changes the output. Byte counts below 1024 stay
 * in B, and larger ones take one rounded decimal in KB, MB or GB. Uptimes are split into whole
 * days, hours and minutes. Names fall back from name to host name to "-".
 */
#include "api/types/display.hpp"

#include <array>
#include <charconv>

#include "api/types/mac.hpp"

namespace quarn {

namespace {

std::string decimal(std::uint64_t value) {
    std::array<char, 24> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return std::string(buf.data(), end);
}

// One decimal, correctly rounded from the binary value (an exact half goes to the even digit).
std::string one_decimal(double value) {
    std::array<char, 400> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, 1);
    return std::string(buf.data(), end);
}

}  // namespace

std::string format_bytes(std::uint64_t bytes) {
    constexpr std::uint64_t kib = 1024, mib = kib * 1024, gib = mib * 1024;
    if (bytes < kib) return decimal(bytes) + " B";
    const double count = static_cast<double>(bytes);
    // 1536 bytes gives 1536 / 1024 = 1.5, printed as "1.5 KB".
    if (bytes < mib) return one_decimal(count / static_cast<double>(kib)) + " KB";
    if (bytes < gib) return one_decimal(count / static_cast<double>(mib)) + " MB";
    return one_decimal(count / static_cast<double>(gib)) + " GB";
}

std::string format_uptime(std::uint64_t seconds) {
    // 90061 s gives 1 day, 1 hour and 1 minute, so "1d 1h 1m". Leftover seconds are dropped, so 59
    // s prints "0m".
    const std::uint64_t days = seconds / 86400;
    const std::uint64_t hours = seconds % 86400 / 3600;
    const std::uint64_t minutes = seconds % 3600 / 60;
    if (seconds >= 86400) return decimal(days) + "d " + decimal(hours) + "h " + decimal(minutes) + "m";
    if (seconds >= 3600) return decimal(hours) + "h " + decimal(minutes) + "m";
    return decimal(minutes) + "m";
}

std::string display_name(const std::optional<std::string>& name, const std::optional<std::string>& hostname,
                         const std::optional<std::string>& mac) {
    // A name that is present but empty is still chosen over the host name.
    const std::string& shown = name ? *name : hostname ? *hostname : std::string("-");
    return strip_mac_suffix(shown, mac);
}

}  // namespace quarn
