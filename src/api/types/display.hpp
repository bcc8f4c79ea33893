// Display helpers shared by every command: byte counts, uptimes, client names and
// saturating counter sums. Pure functions; numbers are printed without the locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quarn {

// "{} B" below 1024, else one decimal (nearest, ties to even) in KB, MB or GB on base 1024.
std::string format_bytes(std::uint64_t bytes);

// "{d}d {h}h {m}m" from one day on, "{h}h {m}m" from one hour on, else "{m}m".
std::string format_uptime(std::uint64_t seconds);

// a + b, held at the largest value instead of wrapping.
constexpr std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

// The sum of two counters when both are known, saturating.
constexpr std::optional<std::uint64_t> sum_counters(std::optional<std::uint64_t> a,
                                                    std::optional<std::uint64_t> b) {
    if (!a || !b) return std::nullopt;
    return saturating_add(*a, *b);
}

// The name, else the host name, else "-", with a default-name MAC suffix removed.
std::string display_name(const std::optional<std::string>& name, const std::optional<std::string>& hostname,
                         const std::optional<std::string>& mac);

}  // namespace quarn
