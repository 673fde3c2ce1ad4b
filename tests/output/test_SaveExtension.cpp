/*
 * Table-driven checks of how a save path becomes an extension and then a format: the extension is
 * the text after the last dot, trimmed and upper-cased, and it maps to a format only if the caller
 * offers that format. Further checks cover the name suggested for a save and the wording of the
 * unknown-extension messages.
 */
#include "SaveExtension.h"

#include <gtest/gtest.h>

using namespace varnex;

// The extension is cut at the last dot wherever it falls, so "a.b/c" gives "B/C" with the slash
// kept. A name with no dot gives the whole name, "NO-DOT". "x.bin " loses its trailing space
// before upper-casing, and "trailing." gives an empty extension.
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

// The same path is matched against two offer lists, so a recognised extension still gives Unknown
// when its format is not offered. For example, "a.bin" is Binary against kEvery but Unknown
// against kTapeAndListing.
TEST(SaveFormatFor, OnlyTheFormatsOnOfferAreRecognised) {
    static constexpr SaveFormat kTapeAndListing[] = {SaveFormat::Tape, SaveFormat::Listing};
    static constexpr SaveFormat kEvery[] = {
        SaveFormat::Tape,   SaveFormat::Binary, SaveFormat::Screen, SaveFormat::Listing,
        SaveFormat::Bitmap, SaveFormat::Png,    SaveFormat::Gif};
    const struct {
        const char* sPath;
        SaveFormat inEvery;
        SaveFormat inTapeAndListing;
    } cases[] = {
        {"a.tap", SaveFormat::Tape, SaveFormat::Tape},
        {"a.TXT ", SaveFormat::Listing, SaveFormat::Listing},
        {"a.bin", SaveFormat::Binary, SaveFormat::Unknown},
        {"a.Scr", SaveFormat::Screen, SaveFormat::Unknown},
        {"a.bmp", SaveFormat::Bitmap, SaveFormat::Unknown},
        {"a.png", SaveFormat::Png, SaveFormat::Unknown},
        {"a.GIF", SaveFormat::Gif, SaveFormat::Unknown},
        {"a.jpg", SaveFormat::Unknown, SaveFormat::Unknown},
        {"tap", SaveFormat::Tape, SaveFormat::Tape}, // no dot: the whole name
        {"a.", SaveFormat::Unknown, SaveFormat::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaveFormatFor(c.sPath, kEvery), c.inEvery) << c.sPath;
        EXPECT_EQ(SaveFormatFor(c.sPath, kTapeAndListing), c.inTapeAndListing) << c.sPath;
    }
    // Gif counts as a picture format here, Screen does not.
    EXPECT_TRUE(IsPictureFormat(SaveFormat::Gif));
    EXPECT_FALSE(IsPictureFormat(SaveFormat::Screen));
}

// Trailing padding goes, slash and backslash both become underscores, and an inner space stays; a
// name of only spaces gives an empty string.
TEST(SuggestedSaveName, LosesPaddingAndSeparators) {
    EXPECT_EQ(SuggestedSaveName("screen    "), "screen");
    EXPECT_EQ(SuggestedSaveName("a/b\\c d  "), "a_b_c d");
    EXPECT_EQ(SuggestedSaveName("          "), "");
}

// The text between the brackets is quoted exactly as passed, even when it is a whole upper-cased
// path.
TEST(SaveChoice, UnknownExtensionMessageQuotesIt) {
    EXPECT_EQ(UnknownExtensionMessage("/TMP/PICTURE"),
              "Extension [/TMP/PICTURE] not recognized. Command ignored.");
    EXPECT_EQ(UnrecognizedExtensionText("DOC"), "Extension [DOC] not recognized.");
}
