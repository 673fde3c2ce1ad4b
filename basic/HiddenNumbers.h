#pragma once
// Numbers whose hidden 5-byte value is not the number their digits show.
// The Spectrum stores every number of a program line twice: the digits as
// typed, then a marker and the value the program actually uses. Editing
// the value behind the marker (GO TO 10 that jumps to 9000, a USR 0 that
// calls 23760) is an old way to hide what a loader does; the listing shows
// both forms only when control codes are expanded, so this names the lines
// where they part.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnex {

struct HiddenNumberMismatch {
    std::int32_t lLineNumber = 0;
    std::string sShown;  // the digits in front of the marker ("BIN 101" for a binary
                         // number); empty when the text shows no number there
    std::string sHidden; // the hidden value as the expanded listing writes it
};

// The exact value of a 5-byte number (the small-integer or the floating
// form); fewer than five bytes read as if padded with zero bytes.
double ZXNumberValue(std::string_view sFiveBytes);

// Every hidden number of the program area of sData (its lines up to the
// first header above 9999) that disagrees with the digits in front of it,
// in line order. Markers inside strings, after REM and in the parameter
// list of DEF FN (where the Spectrum keeps room for the arguments) are not
// numbers of the program and are passed over. A value agrees with its
// digits when the two differ by no more than the Spectrum's own rounding
// of a typed number, or when it is the negative of digits written right
// after a minus sign.
std::vector<HiddenNumberMismatch> FindHiddenNumberMismatches(std::string_view sData);

// Offsets in one line body of the markers whose value a tokeniser cannot
// rebuild from the text in front of them: those disagreeing with their
// digits (as above, but a negative value after a minus sign disagrees too,
// since the digits alone are what a tokeniser reads) and the empty slots
// DEF FN keeps for its parameters.
// Markers inside strings and after REM are not numbers and not named.
std::vector<std::size_t> HiddenNumbersNotFromText(std::string_view sBody);

// "Hidden numbers differ from the text in lines 20, 140" (each line once;
// "in line 0" for one), or an empty text when there are none.
std::string HiddenNumberStatus(const std::vector<HiddenNumberMismatch>& mismatches);

} // namespace varnex
