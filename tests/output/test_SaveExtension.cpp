#include "SaveExtension.h"

#include <gtest/gtest.h>

using namespace varnex;

TEST(SaveExtension, TextAfterTheLastDotTrimmedAndUpperCased) {
    const struct {
        const char* sPath;
        const char* sExt;
    } cases[] = {
        {"demo.tap", "TAP"},   {"C:/games/DEMO.Tap", "TAP"},
        {"x.bin ", "BIN"},     {"listing.txt", "TXT"},
        {"screen.SCR", "SCR"}, {"no-dot", "NO-DOT"},
        {"a.b/c", "B/C"},      {"trailing.", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveExtension(c.sPath), c.sExt) << c.sPath;
}
