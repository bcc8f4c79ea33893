#include "api/types/mac.hpp"

#include <gtest/gtest.h>

namespace quarn {
namespace {

struct TextCase {
    std::string input;
    std::string expected;
};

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
        {"\xCE\xA3-A", "\xCF\x83" "a"},                             // Σ-A
        {"\xC4\xB0", "i\xCC\x87"},                                   // İ grows to two characters
        // Not UTF-8: ASCII still lower-cased, other bytes kept.
        {"AB:\xFF", "ab\xFF"},
    };
    for (const auto& c : cases) EXPECT_EQ(normalize_mac(c.input), c.expected) << c.input;
}

TEST(FormatMac, SplitsOnlyTwelveAsciiCharacters) {
    const TextCase cases[] = {
        {"AABBCCDDEEFF", "aa:bb:cc:dd:ee:ff"},
        {"aa-bb-cc-dd-ee-ff", "aa:bb:cc:dd:ee:ff"},
        {"Aa:Bb:Cc:Dd:Ee:Ff", "aa:bb:cc:dd:ee:ff"},
        {"aabb.ccdd.eeff", "aabb.ccdd.eeff"},  // 14 bytes: unchanged
        {"AA:BB:CC", "AA:BB:CC"},              // unchanged, case kept
        {"zzzzzzzzzzzz", "zz:zz:zz:zz:zz:zz"},  // no hex check
        {"", ""},
        {"aabbccddeef", "aabbccddeef"},
        {"aabbccddeeff0", "aabbccddeeff0"},
        // Twelve bytes after normalising, but not ASCII: never cut a character.
        {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4", "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"},
        {"\xC3\x84" "abbccddeeff", "\xC3\x84" "abbccddeeff"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_mac(c.input), c.expected) << c.input;
}

TEST(SameMac, ComparesNormalisedForms) {
    EXPECT_TRUE(same_mac("AA:BB:CC:DD:EE:FF", "aa-bb-cc-dd-ee-ff"));
    EXPECT_TRUE(same_mac("aabbccddeeff", "AA:BB:CC:DD:EE:FF"));
    EXPECT_FALSE(same_mac("aa:bb:cc:dd:ee:ff", "aa:bb:cc:dd:ee:fe"));
}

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
