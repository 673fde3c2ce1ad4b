/*
 * Builds the named Spectrum palettes once, finds them by name in any ASCII letter case, and copies
 * one into a colour table. Each preset is derived from two brightness levels laid out by colour
 * number bits; the grey preset converts those default colours to luminance.
 */
#include "PalettePresets.h"

#include <cmath>

namespace pixmosa {

namespace {

// Colour number bits: 0 blue, 1 red, 2 green; 8 and up are BRIGHT. Both
// blacks stay black.
PalettePreset Levels(std::string sName, std::uint8_t byNormal, std::uint8_t byBright) {
    PalettePreset p{std::move(sName), {}};
    for (int i = 0; i < kColorPaletteSize; ++i) {
        const std::uint8_t level = i < 8 ? byNormal : byBright;
        RgbQuad& q = p.colours[static_cast<std::size_t>(i)];
        // Index 10 (BRIGHT red, 8 + 2) sets only red, to the BRIGHT level; index 8 has no colour
        // bits, so it stays black.
        q.rgbBlue = (i & 1) ? level : 0;
        q.rgbRed = (i & 2) ? level : 0;
        q.rgbGreen = (i & 4) ? level : 0;
    }
    return p;
}

// The default colours by their brightness (ITU-R BT.601 weights): the
// Spectrum numbers its colours in that order, so the greys keep it.
PalettePreset GreyScale() {
    PalettePreset p = Levels("Grey-scale", 0xC0, 0xFF);
    for (RgbQuad& q : p.colours) {
        const auto grey = static_cast<std::uint8_t>(
            std::lround(0.299 * q.rgbRed + 0.587 * q.rgbGreen + 0.114 * q.rgbBlue));
        q = RgbQuad{grey, grey, grey, 0};
    }
    return p;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Only ASCII letters are folded; any other byte must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

} // namespace

const std::vector<PalettePreset>& PalettePresets() {
    static const std::vector<PalettePreset> presets = {
        Levels("Default", 0xC0, 0xFF),
        Levels("0xCD/0xFF", 0xCD, 0xFF),
        Levels("0xD7/0xFF", 0xD7, 0xFF),
        GreyScale(),
    };
    return presets;
}

const PalettePreset* FindPalettePreset(std::string_view sName) {
    // The alias is rewritten before the search because no preset carries that name.
    if (SameNameIgnoringCase(sName, "0xC0/0xFF")) sName = "Default";
    for (const PalettePreset& p : PalettePresets())
        if (SameNameIgnoringCase(sName, p.sName)) return &p;
    return nullptr;
}

std::string PalettePresetNames() {
    std::string names;
    for (const PalettePreset& p : PalettePresets())
        names += (names.empty() ? "" : ", ") + p.sName;
    return names;
}

void ApplyPalettePreset(BitmapInfo& bmi, const PalettePreset& preset) {
    // The table must have at least kColorPaletteSize entries; entries beyond that are left as they
    // were.
    for (std::size_t i = 0; i < preset.colours.size(); ++i)
        bmi.bmiColors[i] = preset.colours[i];
}

} // namespace pixmosa
