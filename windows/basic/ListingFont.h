#pragma once
// The BASIC listing's font as the settings file keeps it: seven keys of the
// "Basic Listing" section, each read leniently so that a hand-edited value
// never stops a window from opening.
//
// What a value that cannot be read as its type becomes:
//   - a boolean key that is neither "True" nor "False" (any letter case)
//     nor a number reads false ("0", "False" and an empty value do too);
//   - a size that is not a decimal number with "." as separator, or not a
//     size a font can have (above 0 and at most 1638 points), reads 8.25;
//   - a colour that is not a whole number 0 .. 0xFFFFFF, in decimal or as
//     "&H" + hexadecimal digits (+ "&"), reads 0 (black);
//   - an empty font name reads "Courier New"; a name the system lacks is
//     matched by the toolkit to the nearest font it has, a fixed-pitch one
//     first.

#include "IniMgr.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace varnex {

inline constexpr const char* kListingFontSection = "Basic Listing";

struct ListingFont {
    std::string sName = "Courier New";
    bool bBold = false;
    bool bItalic = false;
    double dSize = 8.25; // points
    bool bStrikethru = false;
    bool bUnderline = false;
    std::uint32_t lColor = 0; // 0x00BBGGRR

    bool operator==(const ListingFont&) const = default;
};

// The seven keys of the program's settings file.
ListingFont ReadListingFont(const IniMgr& ini);
// Writes all seven keys in their formats.
void WriteListingFont(IniMgr& ini, const ListingFont& font);

// The readings and writings of one key each.
bool ParseIniBoolean(std::string_view sValue);
std::string FormatIniBoolean(bool bValue); // "True" / "False"
double ParseFontSize(std::string_view sValue);
std::string FormatFontSize(double dSize); // "8.25", "10"
std::uint32_t ParseIniColor(std::string_view sValue);
std::string FormatIniColor(std::uint32_t lColor); // "&HFF&"

} // namespace varnex
