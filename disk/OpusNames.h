#pragma once
// Names of files and disks as the catalogue keeps them: ten bytes of
// Spectrum text, padded with spaces. Two files of one disk never share a
// name; where a new name would, it can be made unique the way file managers
// do it ("prog" -> "prog~1").

#include "ByteString.h"

#include <string>
#include <string_view>
#include <vector>

namespace varnex {

// A name as the user typed it (UTF-8) in the Spectrum's character set:
// printable ASCII stays as it is and the copyright sign becomes 0x7F.
// Throws AppError 5 naming the first character the Spectrum cannot show, or
// a name longer than ten characters.
ByteString SpectrumNameFromText(std::string_view sUtf8, const std::string& sWhat = "A name");

// A name made for a file of the computer from its file name (UTF-8, any
// folder and extension taken off): what the Spectrum cannot show becomes
// "?", and the name is cut to ten bytes.
ByteString OpusNameFromFileName(std::string_view sPath);

// sName (ten bytes or fewer; padded with spaces) unless one of sTaken holds
// it; then the first of "name~1", "name~2", ... that none holds, the name
// cut to leave room for the mark. Names are compared padded to ten bytes.
ByteString UniqueOpusName(std::string_view sName, const std::vector<ByteString>& sTaken);

// A name as the program shows it in messages: Spectrum text expanded
// (program text, ExpandZXString), without the padding.
std::string OpusNameText(std::string_view sName);

// True when the two names are one on the disk (padded to ten bytes).
bool SameOpusName(std::string_view a, std::string_view b);

} // namespace varnex
