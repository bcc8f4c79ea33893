#include "api/types/mac.hpp"

#include <algorithm>

#include "platform/unicode.hpp"

namespace quarn {

namespace {

bool is_ascii(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

void drop_separators(std::string& text) {
    std::erase_if(text, [](char c) { return c == ':' || c == '-'; });
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr char lower_hex[] = "0123456789abcdef";

}  // namespace

std::optional<std::uint64_t> mac_key(std::string_view mac) noexcept {
    std::uint64_t key = 0;
    int digits = 0;
    for (char c : mac) {
        if (c == ':' || c == '-') continue;
        const int d = hex_digit(c);
        if (d < 0 || digits == 12) return std::nullopt;
        key = key << 4 | static_cast<std::uint64_t>(d);
        ++digits;
    }
    if (digits != 12) return std::nullopt;
    return key;
}

std::string normalize_mac(std::string_view mac) {
    std::string out;
    if (is_ascii(mac)) {
        // Fast path: for ASCII the full Unicode mapping is the plain A-Z mapping.
        out.resize(mac.size());
        std::size_t length = 0;
        for (char c : mac)
            if (c != ':' && c != '-') out[length++] = ascii_lower(c);
        out.resize(length);
        return out;
    }
    if (platform::is_valid_utf8(mac)) {
        out = platform::to_lower(mac);
    } else {
        // Not UTF-8: nothing to case-map beyond ASCII, keep the other bytes as they are.
        out.assign(mac);
        std::ranges::transform(out, out.begin(), ascii_lower);
    }
    drop_separators(out);
    return out;
}

std::string format_mac(std::string_view mac) {
    if (const auto key = mac_key(mac)) {
        // Twelve hex digits: the pairs straight from the key.
        std::string out(17, ':');
        for (int i = 0; i < 12; ++i)
            out[static_cast<std::size_t>(i + i / 2)] = lower_hex[(*key >> (44 - 4 * i)) & 0xF];
        return out;
    }
    std::string n = normalize_mac(mac);
    // Only an all-ASCII text is split, so a pair never cuts a multi-byte character.
    if (n.size() != 12 || !is_ascii(n)) return std::string(mac);
    std::string out;
    out.reserve(17);
    for (std::size_t i = 0; i < 12; i += 2) {
        if (i != 0) out.push_back(':');
        out.append(n, i, 2);
    }
    return out;
}

bool same_mac(std::string_view a, std::string_view b) { return normalize_mac(a) == normalize_mac(b); }

std::string strip_mac_suffix(std::string_view name, const std::optional<std::string>& mac) {
    if (!mac) return std::string(name);
    std::string n = normalize_mac(*mac);
    if (n.size() < 4) return std::string(name);
    std::string_view tail = std::string_view(n).substr(n.size() - 4);
    // A tail that is not ASCII could be cut inside a character; such names are left alone.
    if (!is_ascii(tail)) return std::string(name);
    std::string colon_form = " ";
    colon_form.append(tail.substr(0, 2)).append(":").append(tail.substr(2));
    std::string plain_form = " ";
    plain_form.append(tail);
    for (const std::string& ending : {colon_form, plain_form})
        if (name.ends_with(ending)) return std::string(name.substr(0, name.size() - ending.size()));
    return std::string(name);
}

}  // namespace quarn
