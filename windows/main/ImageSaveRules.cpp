/*
 * Decides what a whole-disk save proposes and may overwrite. CaptureHome maps a capture's path to
 * the path the user knows it by, which the two naming functions then trim. NotASectorImage
 * inspects whatever already sits at a target path. The fingerprint functions record size, write
 * time and hash so that a later comparison shows whether the file changed.
 */
#include "ImageSaveRules.h"

#include "DiskGeometry.h"
#include "DiskImage.h"
#include "PathRoots.h"
#include "PathSeparator.h"
#include "WidePath.h"
#include "flux/FluxImageLoader.h"

namespace varnex {

namespace {

std::string FileNameOf(const std::string& sPath) {
    const std::size_t lSlash = LastSeparator(sPath);
    return lSlash == std::string::npos ? sPath : sPath.substr(lSlash + 1);
}

// The path a set of stream files is known by: its folder.
std::string CaptureHome(IFileStore& files, const std::string& sSource) {
    // A folder is its own home. A file that KryoFluxSetPrefix recognises as one track of a set is
    // known by the folder holding it, and anything else by its own path.
    if (files.KindOf(sSource) == FileKind::Directory) return sSource;
    if (!KryoFluxSetPrefix(files, sSource).empty()) return ParentFolder(sSource);
    return sSource;
}

// The file's last write; the epoch when the system cannot say, which the
// size and hash still make up for.
std::filesystem::file_time_type WriteTime(const std::string& sPath) {
    std::error_code error;
    const auto when = std::filesystem::last_write_time(FsPath(sPath), error);
    return error ? std::filesystem::file_time_type{} : when;
}

} // namespace

std::string ShownImageName(IFileStore& files, const std::string& sSource) {
    std::string sHome = CaptureHome(files, sSource);
    // Trailing separators are dropped so that a folder given as "/d/set/" yields "set"; the size
    // check keeps a bare root intact.
    while (sHome.size() > 1 && IsPathSeparator(sHome.back()))
        sHome.pop_back();
    return FileNameOf(sHome);
}

std::string FreeImageNameBeside(IFileStore& files, const std::string& sSource) {
    std::string sHome = CaptureHome(files, sSource);
    while (sHome.size() > 1 && IsPathSeparator(sHome.back()))
        sHome.pop_back();
    std::string sStem = sHome;
    const std::size_t lDot = sStem.rfind('.');
    const std::size_t lSlash = LastSeparator(sStem);
    // The extension is cut only when the dot comes after the first character of the last part, so
    // "/d/game.scp" gives "/d/game" while "/d/.hidden" keeps its dot.
    if (lDot != std::string::npos && (lSlash == std::string::npos || lDot > lSlash + 1))
        sStem.erase(lDot);
    // Tries "/d/game.opd", then "/d/game-2.opd", "/d/game-3.opd" and so on; the count stops at
    // 999, whose name is returned without the check.
    for (int lNumber = 1;; ++lNumber) {
        const std::string sName =
            sStem + (lNumber == 1 ? std::string() : "-" + std::to_string(lNumber)) + ".opd";
        if (!files.Exists(sName) || lNumber >= 999) return sName;
    }
}

std::optional<std::string> NotASectorImage(IFileStore& files, const std::string& sPath) {
    // Folders, missing paths and other kinds that are not regular files are not reported here.
    if (files.KindOf(sPath) != FileKind::Regular) return std::nullopt;
    if (!KryoFluxSetPrefix(files, sPath).empty()) return "a KryoFlux stream file";
    std::uintmax_t lLength = 0;
    ByteString bytes;
    try {
        lLength = files.Length(sPath);
        // A file longer than any disk is no sector image, whatever it holds.
        if (lLength > kMaxImageFileLength)
            return HasFluxExtension(sPath) ? "a flux capture"
                                           : "a file that is not an Opus disk image";
        bytes = files.Read(sPath, kMaxImageFileLength);
    } catch (const std::exception&) {
        // What cannot be read cannot be told apart; the write says why it fails.
        return std::nullopt;
    }
    if (const FluxContainer eFlux = FluxContainerOfBytes(bytes); eFlux != FluxContainer::None)
        return "an " + FluxContainerName(eFlux) + " flux capture";
    // Bytes with no flux signature must still have a length that DecideGeometry accounts for, and
    // must look like an Opus disk.
    if (!DecideGeometry(bytes, lLength).LengthExplained || !LooksLikeOpusDisk(bytes))
        return "a file that is not an Opus disk image";
    return std::nullopt;
}

std::uint64_t FingerprintHash(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char ch : bytes) {
        hash ^= static_cast<unsigned char>(ch);
        hash *= 1099511628211ull;
    }
    return hash;
}

FileFingerprint FingerprintOf(const std::string& sPath, std::string_view bytes) {
    FileFingerprint print;
    print.Size = bytes.size();
    print.Time = WriteTime(sPath);
    print.Hash = FingerprintHash(bytes);
    return print;
}

std::optional<FileFingerprint> TakeFingerprint(IFileStore& files, const std::string& sPath) {
    try {
        if (files.KindOf(sPath) != FileKind::Regular) return std::nullopt;
        const std::uintmax_t lLength = files.Length(sPath);
        // The file is too long to hash, so only its size and time are kept, with Hash left at
        // zero.
        if (lLength > kMaxImageFileLength) {
            FileFingerprint print;
            print.Size = lLength;
            print.Time = WriteTime(sPath);
            return print;
        }
        return FingerprintOf(sPath, files.Read(sPath, kMaxImageFileLength));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace varnex
