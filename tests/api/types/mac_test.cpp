/*
 * Checks the MAC address helpers against one another. normalize_mac lower-cases its input, fully
 * for UTF-8 and only in ASCII otherwise, and drops every colon and hyphen while keeping all other
 * characters. format_mac, mac_key, same_mac and strip_mac_suffix are each tested as functions of
 * that normalised text. format_mac rewrites only twelve ASCII bytes as colon-separated pairs, and
 * mac_key accepts exactly twelve hex digits. Two exhaustive tests tie the key to the normalised
 * text, so comparing keys can stand in for comparing the strings.
 */
#include "api/types/mac.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace quarn {
namespace {

struct TextCase {
    std::string input;
    std::string expected;
};

// Only : and - are removed, so dots and spaces survive, and an input made of separators alone
// normalises to empty.
TEST(NormalizeMac, LowerCasesAndDropsSeparators) {
    const TextCase cases[] = {
        {"AA-BB-CC-DD-EE-FF", "aabbccddeeff"},
        {"aa:bb:cc:dd:ee:ff", "aabbccddeeff"},
        {"aabbccddeeff", "aabbccddeeff"},
        {"AA:bb-CC", "aabbcc"},
        {"", ""},
        {"a:b", "ab"},
        {"aa.bb", "aa.bb"},
        {" A B ", " a b "},
        {"::--", ""},
        // Full Unicode lower-casing, not only A-Z.
        {"\xC3\x84\xC3\x96:\xC3\x9C", "\xC3\xA4\xC3\xB6\xC3\xBC"},  // ÄÖ:Ü
        {"\xCE\xA3-A",
         "\xCF\x83"
         "a"},                      // Σ-A
        {"\xC4\xB0", "i\xCC\x87"},  // İ grows to two characters
        // Not UTF-8: ASCII still lower-cased, other bytes kept.
        {"AB:\xFF", "ab\xFF"},
    };
    for (const auto& c : cases) EXPECT_EQ(normalize_mac(c.input), c.expected) << c.input;
}

// The check is on bytes after normalising. Twelve bytes that are all ASCII are split into six
// lower-case pairs whatever the characters are. Any other length, or any non-ASCII byte, returns
// the input untouched, original case included.
TEST(FormatMac, SplitsOnlyTwelveAsciiCharacters) {
    const TextCase cases[] = {
        {"AABBCCDDEEFF", "aa:bb:cc:dd:ee:ff"},
        {"aa-bb-cc-dd-ee-ff", "aa:bb:cc:dd:ee:ff"},
        {"Aa:Bb:Cc:Dd:Ee:Ff", "aa:bb:cc:dd:ee:ff"},
        {"aabb.ccdd.eeff", "aabb.ccdd.eeff"},   // 14 bytes: unchanged
        {"AA:BB:CC", "AA:BB:CC"},               // unchanged, case kept
        {"zzzzzzzzzzzz", "zz:zz:zz:zz:zz:zz"},  // no hex check
        {"", ""},
        {"aabbccddeef", "aabbccddeef"},
        {"aabbccddeeff0", "aabbccddeeff0"},
        // Twelve bytes after normalising, but not ASCII: never cut a character.
        {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4",
         "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"},
        {"\xC3\x84"
         "abbccddeeff",
         "\xC3\x84"
         "abbccddeeff"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_mac(c.input), c.expected) << c.input;
}

// A key exists only when the normalised text is exactly twelve hex digits, packed in reading order
// into the low 48 bits. Spaces, dots, full-width letters and invalid bytes all leave the key
// empty.
TEST(MacKey, TwelveHexDigitsAfterNormalising) {
    struct Case {
        std::string input;
        std::optional<std::uint64_t> key;
    };
    const Case cases[] = {
        {"aa:bb:cc:dd:ee:ff", 0xaabbccddeeffull},
        {"AA-BB-CC-DD-EE-FF", 0xaabbccddeeffull},
        {"02:00:00:00:00:01", 0x020000000001ull},
        {"0a1B2c3D4e5F", 0x0a1b2c3d4e5full},
        {"::0-2:00:00:00:00:0-1--", 0x020000000001ull},  // separators anywhere
        {"00:00:00:00:00:00", 0ull},
        {"", std::nullopt},
        {"::--", std::nullopt},
        {"aa:bb:cc:dd:ee", std::nullopt},        // ten digits
        {"aa:bb:cc:dd:ee:ff:00", std::nullopt},  // fourteen
        {"aa:bb:cc:dd:ee:f", std::nullopt},
        {"zz:zz:zz:zz:zz:zz", std::nullopt},  // twelve characters, not hex
        {"aa.bb.cc.dd.ee.ff", std::nullopt},
        {" aabbccddeeff", std::nullopt},
        {"aabbccddeeff ", std::nullopt},
        {"\xEF\xBC\xA1"
         "abbccddeeff",
         std::nullopt},  // a full-width A
        {"aabbccddeef\xFF", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(mac_key(c.input), c.key) << c.input;
}

// For every pair of addresses that both have keys, equal keys must coincide with equal normalised
// forms. Texts without a key, such as the thirteen-digit one and the z's, are passed over.
TEST(MacKey, EqualKeysExactlyWhenNormalisedFormsAreEqual) {
    const std::string texts[] = {"aa:bb:cc:dd:ee:ff", "AABBCCDDEEFF",     "aa-bb-cc-dd-ee-fe",
                                 "02:00:00:00:00:01", "020000000001",     "02:00:00:00:00:10",
                                 "aabbccddeeff0",     "zz:zz:zz:zz:zz:zz"};
    for (const auto& a : texts) {
        for (const auto& b : texts) {
            const auto ka = mac_key(a);
            const auto kb = mac_key(b);
            if (ka && kb) {
                EXPECT_EQ(*ka == *kb, normalize_mac(a) == normalize_mac(b)) << a << " / " << b;
            }
        }
    }
}

// The key stands in for the normalised text only if no character outside ASCII lower-cases to
// text made of hex digits and separators alone.
TEST(MacKey, NoOtherCharacterNormalisesToHexDigits) {
    // Every code point from U+0080 to U+10FFFF except the surrogates is encoded by hand: two bytes
    // below U+0800, three below U+10000 and four above. For example, U+00E9 gives 0xC3 and then
    // 0xA9.
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        std::string utf8;
        if (c < 0x800) {
            utf8 = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        } else if (c < 0x10000) {
            utf8 = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (c & 0x3F))};
        } else {
            utf8 = {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                    static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        }
        const std::string n = normalize_mac(utf8);
        // all_of is also true on an empty string, so a character that normalises to nothing fails
        // the check too.
        const bool hex_only =
            std::ranges::all_of(n, [](char h) { return (h >= '0' && h <= '9') || (h >= 'a' && h <= 'f'); });
        ASSERT_FALSE(hex_only) << "U+" << std::hex << static_cast<std::uint32_t>(c);
    }
}

TEST(FormatMac, KeyedAndUnkeyedAddressesAlike) {
    // Every address with a key formats from it; the result is the pairs of the normalised text.
    const std::string texts[] = {"AA-BB-CC-DD-EE-FF", "0a1B2c3D4e5F", "::0-2:00:00:00:00:0-1--",
                                 "00:00:00:00:00:00"};
    for (const auto& t : texts) {
        const std::string n = normalize_mac(t);
        std::string pairs;
        // Six two-character slices at offsets 0 to 10 are joined by colons. For example,
        // 0a1B2c3D4e5F normalises to 0a1b2c3d4e5f and gives 0a:1b:2c:3d:4e:5f.
        for (std::size_t i = 0; i < 12; i += 2) pairs += (i == 0 ? "" : ":") + n.substr(i, 2);
        EXPECT_EQ(format_mac(t), pairs) << t;
    }
}

TEST(SameMac, ComparesNormalisedForms) {
    EXPECT_TRUE(same_mac("AA:BB:CC:DD:EE:FF", "aa-bb-cc-dd-ee-ff"));
    EXPECT_TRUE(same_mac("aabbccddeeff", "AA:BB:CC:DD:EE:FF"));
    EXPECT_FALSE(same_mac("aa:bb:cc:dd:ee:ff", "aa:bb:cc:dd:ee:fe"));
}

// The ending is the last two pairs of the normalised address, in lower case and with or without
// the colon, and it is removed together with the single space before it. A missing address, or one
// that is not twelve hex digits, leaves the name as it is.
TEST(StripMacSuffix, RemovesOneLowerCaseEnding) {
    struct Case {
        std::string name;
        std::optional<std::string> mac;
        std::string expected;
    };
    const std::optional<std::string> mac = "AA:BB:CC:DD:EE:FF";
    const Case cases[] = {
        {"Office ee:ff", mac, "Office"},
        {"Office eeff", mac, "Office"},
        {"Office EE:FF", mac, "Office EE:FF"},
        {"Officeee:ff", mac, "Officeee:ff"},
        {" ee:ff", mac, ""},
        {"Office ee:ff ee:ff", mac, "Office ee:ff"},  // only one ending
        {"Office  ee:ff", mac, "Office "},            // rest not trimmed
        {"Office ee:ff", std::nullopt, "Office ee:ff"},
        {"Printer ab", std::string("ab"), "Printer ab"},
        {"Printer ab", std::string("a:b:c"), "Printer ab"},
        {"x \xC3\xA4\xC3\xA4", std::string("\xC3\xA4\xC3\xA4"), "x \xC3\xA4\xC3\xA4"},
    };
    for (const auto& c : cases) EXPECT_EQ(strip_mac_suffix(c.name, c.mac), c.expected) << c.name;
}

}  // namespace
}  // namespace quarn
