#pragma once
// Codes of Spectrum text that the writers of listings name one by one: the
// codes that end a line, mark a hidden number or start a REM, the two signs
// ASCII lacks, and where the graphics of the character set begin and end. (ZXTokens.h classifies
// every code; these are for the writers that treat a few of them on their own.)

#include <cstdint>

namespace varnex {

inline constexpr std::uint8_t kZXEnter = 0x0D;        // ends a program line
inline constexpr std::uint8_t kZXNumberMarker = 0x0E; // a hidden 5-byte number follows
inline constexpr std::uint8_t kZXPound = 0x60;        // the pound sign, where ASCII has "`"
inline constexpr std::uint8_t kZXCopyright = 0x7F;    // the copyright sign, where ASCII has DEL
inline constexpr std::uint8_t kZXFirstBlockGraphic = 0x80; // sixteen block graphics, to 0x8F
inline constexpr std::uint8_t kZXFirstUdg = 0x90;          // user-defined graphics A to U...
inline constexpr std::uint8_t kZXLastUdg = 0xA4;           // ...up to this one
inline constexpr std::uint8_t kZXTokenRem = 0xEA; // the rest of the line is copied as typed

// The copyright sign in the program's 8-bit text (Windows-1252), where the
// Spectrum's code 127 goes in every listing, dump and name the program shows.
inline constexpr char kZXCopyrightSign = '\xA9';

} // namespace varnex
