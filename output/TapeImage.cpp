#include "TapeImage.h"

#include "ByteString.h"
#include "PathSeparator.h"
#include "TapeBlocks.h"

namespace varnex {

namespace {

// The length field, and the flag and checksum every block holds at least.
constexpr std::size_t kLengthBytes = 2;
constexpr std::size_t kSmallestBlock = 2;

std::string BlockAt(std::size_t lOffset) {
    return "the block at offset " + NumberWithCommas(lOffset);
}

} // namespace

std::string FindTapeFault(std::string_view tape) {
    std::size_t lOffset = 0;
    while (lOffset < tape.size()) {
        const std::size_t lLeft = tape.size() - lOffset;
        if (lLeft < kLengthBytes) return "the file ends inside the length of " + BlockAt(lOffset);
        const std::size_t lLength = ReadLE16(tape, lOffset);
        if (lLength < kSmallestBlock)
            return BlockAt(lOffset) + " claims " + std::to_string(lLength) +
                   (lLength == 1 ? " byte" : " bytes") + ", too few for a flag and a checksum";
        const std::size_t lRemain = lLeft - kLengthBytes;
        if (lLength > lRemain)
            return BlockAt(lOffset) + " claims " + NumberWithCommas(lLength) + " bytes but " +
                   NumberWithCommas(lRemain) + " remain";
        const std::string_view body = tape.substr(lOffset + kLengthBytes, lLength);
        // The checksum is the XOR of the bytes before it, so all of them
        // together give 0.
        if (TapChecksum(body) != 0) return BlockAt(lOffset) + " fails its checksum";
        lOffset += kLengthBytes + lLength;
    }
    return {};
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
