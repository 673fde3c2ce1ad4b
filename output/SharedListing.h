#pragma once
// Listings made to leave the program: UTF-8 text that reads right anywhere
// (block graphics, the pound and copyright signs as Unicode characters), and
// the input form of the zmakebas tokeniser, which turns it back into the
// same program.

#include "BasicAnalysis.h"

#include <string>
#include <vector>

namespace varnex {

enum class SharedListingForm {
    Unicode,         // UTF-8, control codes in braces, CR LF line ends
    UnicodeExpanded, // the same with hidden numbers and ENTER spelled out
    Zmakebas,        // ASCII with backslash escapes, LF line ends
};

// Each line in the form, in list order, each followed by its line end.
std::string SharedListingText(const std::vector<KeyedBASICLine>& lines, SharedListingForm form);

// The bytes of a file holding the listing: the Unicode forms end with one
// more CR LF, as every text listing does; the tokeniser's form is left as
// it is, since that tool reads a line end as the end of a program line and
// refuses a bare CR.
std::string SharedListingFileBytes(const std::vector<KeyedBASICLine>& lines,
                                   SharedListingForm form);

} // namespace varnex
