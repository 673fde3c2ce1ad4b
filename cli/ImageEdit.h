#pragma once
// What every varnex-cli command that changes a disk image shares: the image
// is read, changed and written back as one transaction of the file store
// (under its lock, through a side file renamed over the image), so a kill
// leaves the old image or the new one and a second writer waits its turn.
// A change that cannot be made leaves the image as it was.

#include "ByteString.h"
#include "OpusDiskEditor.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace varnex::cli {

// Makes the change on the editor and returns what to report of it, one
// line each; throws an AppError when the change cannot be made. It may be
// called more than once (when another writer creates the file meanwhile),
// so it keeps nothing between calls.
using ImageChange = std::function<std::vector<std::string>(OpusDiskEditor& editor)>;

// Opens IMAGE for editing, makes the change and writes the result. Exit
// status ExitOk after the report's lines on `err`, ExitFailure after one
// line naming the cause and that the image was not changed.
int EditImageFile(const std::string& sCommand, const std::string& sImage, const ImageChange& change,
                  std::ostream& err);

// Writes a new image at sOut, made by `make`: refused when sOut exists
// unless bReplace (and always when it is not a regular file).
int CreateImageFile(const std::string& sCommand, const std::string& sOut, bool bReplace,
                    const std::function<ByteString()>& make, std::ostream& err);

// "3 [prog]": a file's index and its name as the catalogue shows it (control
// codes in braces), without the padding; a name beginning with CHR$ 0 is
// said to hide the file.
std::string FileMention(std::size_t lIndex, const ByteString& sName);

} // namespace varnex::cli
