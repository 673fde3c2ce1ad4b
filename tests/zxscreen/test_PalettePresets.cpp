// The named palettes: their colours by level, and finding them by name.
#include "BitmapInfo.h"
#include "PalettePresets.h"

#include <gtest/gtest.h>

namespace pixmosa {
namespace {

// Colour 6 is read through its red and green, which both carry the normal level. Colour 15 checks
// the BRIGHT level, so each preset is tested at one normal and one BRIGHT entry.
TEST(PalettePresets, LevelsOfNormalAndBrightColours) {
    struct Case {
        const char* sName;
        int lNormal;
        int lBright;
    };
    for (const Case& c : {Case{"Default", 0xC0, 0xFF}, Case{"0xCD/0xFF", 0xCD, 0xFF},
                          Case{"0xD7/0xFF", 0xD7, 0xFF}}) {
        const PalettePreset* p = FindPalettePreset(c.sName);
        ASSERT_NE(p, nullptr) << c.sName;
        // Blue is colour 1, red 2, green 4; BRIGHT white is 15.
        EXPECT_EQ(p->colours[1].rgbBlue, c.lNormal);
        EXPECT_EQ(p->colours[1].rgbRed, 0);
        EXPECT_EQ(p->colours[6].rgbRed, c.lNormal);
        EXPECT_EQ(p->colours[6].rgbGreen, c.lNormal);
        EXPECT_EQ(p->colours[15].rgbGreen, c.lBright);
        EXPECT_EQ(p->colours[8].rgbRed, 0) << "BRIGHT black stays black";
    }
}

// The first preset must match, entry by entry, what InitColorBitmapInfo writes.
TEST(PalettePresets, DefaultIsTheControlsOwnAndGreysKeepTheColourOrder) {
    BitmapInfo bmi;
    InitColorBitmapInfo(bmi);
    const PalettePreset& def = PalettePresets().front();
    for (int i = 0; i < kColorPaletteSize; ++i) {
        EXPECT_EQ(bmi.bmiColors[i].rgbRed, def.colours[i].rgbRed);
        EXPECT_EQ(bmi.bmiColors[i].rgbGreen, def.colours[i].rgbGreen);
        EXPECT_EQ(bmi.bmiColors[i].rgbBlue, def.colours[i].rgbBlue);
    }
    const PalettePreset* grey = FindPalettePreset("grey-scale");
    ASSERT_NE(grey, nullptr);
    // The loop starts at 1 so that each entry can be compared with the one before it. The grey
    // rises within each half of eight; entry 8, BRIGHT black, is skipped because it restarts at
    // the dark end.
    for (int i = 1; i < kColorPaletteSize; ++i) {
        const RgbQuad& q = grey->colours[i];
        EXPECT_TRUE(q.rgbRed == q.rgbGreen && q.rgbGreen == q.rgbBlue) << i;
        if (i % 8 != 0) {
            EXPECT_GT(q.rgbRed, grey->colours[i - 1].rgbRed) << i;
        }
    }
    EXPECT_EQ(grey->colours[7].rgbRed, 0xC0);
    EXPECT_EQ(grey->colours[15].rgbRed, 0xFF);
}

// Matching ignores case but not spelling. "0xc0/0xFF" also finds the default, which the list of
// names does not show, while the prefix "Grey" and the empty string find nothing.
TEST(PalettePresets, FoundByNameInAnyCase) {
    EXPECT_EQ(FindPalettePreset("DEFAULT"), &PalettePresets()[0]);
    EXPECT_EQ(FindPalettePreset("0xc0/0xFF"), &PalettePresets()[0]);
    EXPECT_EQ(FindPalettePreset("0XCD/0XFF"), &PalettePresets()[1]);
    EXPECT_EQ(FindPalettePreset(""), nullptr);
    EXPECT_EQ(FindPalettePreset("Grey"), nullptr);
    EXPECT_EQ(PalettePresetNames(), "Default, 0xCD/0xFF, 0xD7/0xFF, Grey-scale");
}

} // namespace
} // namespace pixmosa
