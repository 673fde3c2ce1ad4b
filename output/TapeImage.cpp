/*
 * Checks a tape file before blocks are appended to it. Inside the store's update, the old content
 * is read as TAP blocks, and any fault throws InvalidTape. Otherwise the old bytes followed by the
 * new blocks become the file's new content.
 */
#include "TapeImage.h"

#include "ByteString.h"
#include "PathSeparator.h"
#include "TapeReading.h"

namespace varnex {

std::string FindTapeFault(std::string_view tape) {
    return ReadTapBlocks(tape).sFault;
}

std::string InvalidTapeText(const std::string& sPath, const std::string& sFault) {
    return "[" + ShownPath(sPath) + "] is not a valid tape image: " + sFault +
           ". Nothing was added.";
}

void AppendToTape(IFileStore& files, const std::string& sPath, std::string_view sBlocks) {
    files.Update(sPath, [&](std::string_view sOld, bool) {
        if (const std::string sFault = FindTapeFault(sOld); !sFault.empty())
            throw InvalidTape(sPath, sFault);
        ByteString tape;
        tape.reserve(sOld.size() + sBlocks.size());
        tape.append(sOld);
        tape.append(sBlocks);
        return tape;
    });
}

} // namespace varnex
