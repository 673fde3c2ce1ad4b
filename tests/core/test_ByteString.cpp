/*
 * Checks 16-bit little- and big-endian reads, that Hex pads to the width but never truncates a
 * longer value, and Fits.
 */
#include "ByteString.h"

#include <gtest/gtest.h>

using namespace varnex;

TEST(ByteString, EndianHelpersAndHex) {
    const ByteString b{"\x34\x12\xFF", 3};
    EXPECT_EQ(ReadLE16(b, 0), 0x1234);
    EXPECT_EQ(ReadBE16(b, 0), 0x3412);
    EXPECT_EQ(Hex(0x1B00, 4), "1B00");
    EXPECT_EQ(Hex(0x5, 2), "05");
    EXPECT_EQ(Hex(0x12345, 4), "12345");
    EXPECT_FALSE(Fits(10, 8, 3));
    EXPECT_TRUE(Fits(10, 8, 2));
}
