// MAC address helpers: the one comparison form (normalize_mac) and the one display form
// (format_mac) that every command uses for controller and user-supplied addresses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quarn {

// Full Unicode lower-casing, then every '-' and ':' removed. Two addresses are the same
// address exactly when their normalised forms are equal byte for byte.
std::string normalize_mac(std::string_view mac);

// The 48-bit value of an address whose normalised form is twelve hex digits ("AA-bb:cc..."),
// or none for any other text. Two such addresses have the same key exactly when their
// normalised forms are equal; an address without a key never equals one with a key (no
// character outside ASCII lower-cases to hex digits only), so the key can stand in for the text.
std::optional<std::uint64_t> mac_key(std::string_view mac) noexcept;

// A normalised form of twelve ASCII characters written as six ':'-separated pairs
// ("aa:bb:cc:dd:ee:ff"); any other input is returned unchanged.
std::string format_mac(std::string_view mac);

// True when both addresses normalise to the same text.
bool same_mac(std::string_view a, std::string_view b);

// The first record whose `mac` normalises to `normalized_mac`, taken out of the list; records
// without a MAC never match.
template <class Record>
std::optional<Record> take_by_mac(std::vector<Record> records, std::string_view normalized_mac) {
    for (auto& record : records) {
        if (record.mac && normalize_mac(*record.mac) == normalized_mac) return std::move(record);
    }
    return std::nullopt;
}

// Removes a trailing " ee:ff" or " eeff" (the last two octets of the MAC, lower case) that
// controllers put into default names; the name is returned unchanged otherwise.
std::string strip_mac_suffix(std::string_view name, const std::optional<std::string>& mac);

}  // namespace quarn
