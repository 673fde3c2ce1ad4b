#include "DiskImage.h"

#include "AppError.h"
#include "CatalogueEntry.h"
#include "PathSeparator.h"

namespace varnex {

namespace {

// The boot sector as the Opus formats it begins with a Z80 relative jump
// (0x18 and its offset) over the number of tracks, the sectors per track and
// a flags byte: 18 05 28 12 40 for 40 tracks on one side.
constexpr std::uint8_t kJumpRelative = 0x18;
// The disk's own entry: Word2 is the catalogue's last block.
constexpr std::int32_t kDiskEntryWord0 = 0x00FF;
constexpr std::int32_t kCatalogueLastBlock = 6;

} // namespace

std::string TooLargeForAnImageText(const std::string& sPath, std::uintmax_t lLength) {
    return "[" + ShownPath(sPath) + "] is " + NumberWithCommas(lLength) +
           " bytes: too large to be an Opus disk image.";
}

ByteString ReadImageFile(IFileStore& files, const std::string& sPath) {
    const std::uintmax_t lLength = files.Length(sPath);
    if (lLength > kMaxImageFileLength)
        throw AppError(ErrorNumber::Overflow, TooLargeForAnImageText(sPath, lLength));
    return files.Read(sPath, kMaxImageFileLength);
}

bool LooksLikeOpusDisk(std::string_view image) {
    if (image.size() < CatalogueEntryOffset(1) || ByteAt(image, 0) != kJumpRelative) return false;
    const OpusCatEntry disk = DecodeCatEntry(image, 0);
    return disk.Word0 == kDiskEntryWord0 && disk.Word1 == 0 && disk.Word2 == kCatalogueLastBlock;
}

} // namespace varnex
