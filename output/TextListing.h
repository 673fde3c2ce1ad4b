#pragma once
// A BASIC program's listing as text: the lines shown one after another, and
// the .txt file a listing is saved as. The BASIC window and the command line
// write listings through these, so both give the same file.

#include "BasicAnalysis.h"
#include "seams/IFileStore.h"

#include <string>
#include <string_view>
#include <vector>

namespace varnex {

// Each line's expanded or plain text followed by CR LF, in list order: the
// listing as the BASIC window shows it.
std::string ListingText(const std::vector<KeyedBASICLine>& lines, bool bExpand);

// The same lines as the command line writes them: UTF-8, each followed by
// one LF.
std::string ConsoleListingText(const std::vector<KeyedBASICLine>& lines, bool bExpand);

// The bytes of a .txt file holding sListing: the listing followed by one
// more CR LF, in the system's encoding for text files.
std::string TextListingBytes(std::string_view sListing);

// Writes sListing as a .txt file at sPath, after the file's old contents
// when bAppend, else in place of them (creating the file either way).
// Throws an AppError when the file cannot be written; the old contents are
// then left as they were.
void WriteTextListing(IFileStore& files, const std::string& sPath, std::string_view sListing,
                      bool bAppend);

} // namespace varnex
