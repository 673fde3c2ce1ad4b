// Every form an address is typed in, and the texts that are no address.

#include "AddressText.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

TEST(AddressText, EveryFormAndEveryRefusal) {
    // Each text maps to what ParseAddress must return, an empty optional meaning a refusal. The
    // rows cover decimal, "#", "$", "0x" and "0X" hex, blanks around the number, leading zeros,
    // values just past 65535, signs, bare prefixes, trailing junk and a number too long for any
    // integer.
    const struct {
        const char* sText;
        std::optional<std::uint16_t> expected;
    } cases[] = {
        {"32768", 32768},
        {"0", 0},
        {"65535", 65535},
        {" 0 ", 0},
        {"\t40000 ", 40000},
        {"#8000", 0x8000},
        {"$ffff", 0xFFFF},
        {"#aBcD", 0xABCD},
        {"0x4000", 0x4000},
        {"0X4000", 0x4000},
        {"#0", 0},
        {"000032768", 32768},
        {"65536", {}},
        {"100000", {}},
        {"#10000", {}},
        {"0x1FFFF", {}},
        {"-1", {}},
        {"+1", {}},
        {"", {}},
        {"  ", {}},
        {"#", {}},
        {"$", {}},
        {"0x", {}},
        {"12a", {}},
        {"8000h", {}},
        {"#-1", {}},
        {"0x0x10", {}},
        {"#$10", {}},
        {"1 2", {}},
        {"99999999999999999999", {}},
    };
    // The text is printed in brackets so that blanks in a failing case stay visible.
    for (const auto& c : cases)
        EXPECT_EQ(ParseAddress(c.sText), c.expected) << "[" << c.sText << "]";
}

} // namespace
} // namespace varnex
