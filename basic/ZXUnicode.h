#pragma once
// Spectrum text as Unicode (UTF-8) for listings people share: the
// Spectrum's own characters where Unicode has them (the pound sign at 0x60,
// the copyright sign, the sixteen block graphics as quadrant characters),
// the user-defined graphics as their letter in braces ("{A}".."{U}"), and
// keywords and control codes as the listing writes them.

#include <cstdint>
#include <string>
#include <string_view>

namespace varnex {

// UTF-8 text of a character code 32..164 (printable, copyright, block
// graphic or user-defined graphic); empty for controls and keywords.
std::string_view ZXCharacterUnicode(std::uint8_t code);

// One program line in UTF-8: the line number as the listing prefixes it,
// keywords with the listing's spaces, characters as ZXCharacterUnicode
// gives them. Control codes ("{INK 2}", "{AT 1,10}", "{chr 5}") are always
// spelled out in braces, since they colour or place the characters around
// them; ENTER codes and hidden numbers only when bExpand, as the expanded
// listing shows them.
std::string UnicodeBASICLine(std::int32_t lNumber, std::string_view sBody, bool bExpand);

} // namespace varnex
