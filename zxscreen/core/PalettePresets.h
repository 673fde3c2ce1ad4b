#pragma once
// Named colour palettes for the sixteen Spectrum colours: the control's own
// (normal colours at 0xC0, BRIGHT at 0xFF) and a few that emulators and
// capture tools use, for a user to pick instead of tuning by hand.

#include "BitmapInfo.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pixmosa {

struct PalettePreset {
    std::string sName;
    std::array<RgbQuad, kColorPaletteSize> colours; // index order of the colour table
};

// "Default" (0xC0/0xFF), "0xCD/0xFF", "0xD7/0xFF" and "Grey-scale", in the
// order a list shows them.
const std::vector<PalettePreset>& PalettePresets();

// The preset of that name, in any letter case ("0xC0/0xFF" is another name
// of "Default"); null for any other name.
const PalettePreset* FindPalettePreset(std::string_view sName);

// The names as one text for messages: "Default, 0xCD/0xFF, ...".
std::string PalettePresetNames();

// Writes the preset's colours into a colour description's table.
void ApplyPalettePreset(BitmapInfo& bmi, const PalettePreset& preset);

} // namespace pixmosa
