/*
 * Checks that is_ip_address accepts IPv4 and IPv6 text forms and rejects bad octets, missing
 * parts, padding, zone suffixes, host names and empty input.
 */
#include <gtest/gtest.h>

#include "commands/clients/clients.hpp"

namespace quarn::commands {
namespace {

TEST(IsIpAddress, DottedDecimalAndIpv6TextForms) {
    struct Case {
        std::string_view text;
        bool valid;
    };
    // The last view is nine bytes with a NUL inside, so the check must read the whole view rather
    // than stop at the NUL.
    const Case cases[] = {
        {"192.168.1.30", true},  {"0.0.0.0", true},         {"fd00::10", true},
        {"::1", true},           {"::ffff:10.0.0.1", true}, {"192.168.1.300", false},
        {"192.168.1", false},    {"1.2.3.4 ", false},       {"", false},
        {"fe80::1%eth0", false}, {"host.example", false},   {std::string_view("1.2.3.4\0x", 9), false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_ip_address(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace quarn::commands
